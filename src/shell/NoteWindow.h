#pragma once
// What the note window's edits mean: dirty marks, the character counter, the save button.
#include "state/Context.h"

#include <string>

namespace kestrane {

inline constexpr int TITLE_LIMIT = 60;
inline constexpr int BODY_LIMIT = 12000;

// "n characters used (limit - n remaining)".
std::string counterText(int used, int limit);

// The title text changed (typed, pasted or set by the program).
void onTitleEdited(Context &ctx);
// The body text changed.
void onBodyEdited(Context &ctx);
// A key went down in the title or body box, also one that changes nothing.
void onEditorKeyDown(Context &ctx);

} // namespace kestrane
