#pragma once
// What the note window's edits mean: the change marks, the character counters, the room
// left in a box, and the message about characters a library cannot hold.
#include "state/Context.h"

#include <string>

namespace kestrane {

inline constexpr int TITLE_LIMIT = 60;
inline constexpr int BODY_LIMIT = 12000;

// Short enough to read whole in the messages panel at the frame's default size.
inline constexpr const char *REPLACED_CHARACTERS_TEXT = "Unsupported characters became \"?\".";

// "n characters used (limit - n remaining)".
std::string counterText(int used, int limit);

// Characters a box that holds at most limit still takes in place of its selection.
int roomLeft(int limit, int length, int selectionLength);
// The longest beginning of text that fits in place of the selection, never half a CR LF.
std::string fitInBox(const std::string &text, int limit, int length, int selectionLength);

// The title or body text changed (typed, pasted or set by the program). The note counts as
// changed while the boxes hold other texts than were shown.
void onTitleEdited(Context &ctx);
void onBodyEdited(Context &ctx);
// A key went up in the title box (TitleTarget) or the body box (BodyTarget).
void onEditorKeyUp(Context &ctx, int target);
// The title, body or search box got the focus or a click: copy and paste act on it.
void onTextElementFocused(Context &ctx, int target);
// Typed or pasted characters that the library cannot hold were replaced by "?": the user
// is told once per note, and the message stays until another note is shown.
void onCharactersReplaced(Context &ctx);

} // namespace kestrane
