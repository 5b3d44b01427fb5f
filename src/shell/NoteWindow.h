#pragma once
// What the note window's edits mean: the change marks, the character counters and the room
// left in a box, all counted in stored characters.
#include "state/Context.h"

#include <string>

namespace kestrane {

inline constexpr int TITLE_LIMIT = 60;
inline constexpr int BODY_LIMIT = 12000;

// "n characters used (limit - n remaining)".
std::string counterText(int used, int limit);

// Characters a box that holds at most limit still takes in place of its selection.
int roomLeft(int limit, int length, int selectionLength);
// The longest beginning of text that fits in place of the selection, never half a CR LF
// nor part of a reference.
std::string fitInBox(const std::string &text, int limit, int length, int selectionLength);

// The title or body text changed (typed, pasted or set by the program). The note counts as
// changed while the boxes hold other texts than were shown.
void onTitleEdited(Context &ctx);
void onBodyEdited(Context &ctx);
// A key went up in the title box (TitleTarget) or the body box (BodyTarget).
void onEditorKeyUp(Context &ctx, int target);
// The title, body or search box got the focus or a click: copy and paste act on it.
void onTextElementFocused(Context &ctx, int target);

} // namespace kestrane
