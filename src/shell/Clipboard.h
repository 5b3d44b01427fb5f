#pragma once
// Copy and paste act on the text element that last had the focus (focusTarget).
#include "state/Clipboard.h"
#include "state/Context.h"

#include <string>

namespace kestrane {

// Empties the clipboard and puts the focused element's selection on it. Returns whether
// the clipboard now holds text (the paste button follows it).
bool copySelection(const AppState &state, const TextTargets &targets, Clipboard &clipboard);

// The copy command of the menu and the toolbar: copySelection, then the frame is topmost
// again when the stay-on-top setting is on. Returns whether paste may be used.
bool copyCommand(Context &ctx, const TextTargets &targets, Clipboard &clipboard);

// Puts the clipboard text in place of the focused element's selection. The title and the
// body keep their limits of 60 and 12000 characters: what does not fit is cut off.
void pasteClipboard(Context &ctx, TextTargets &targets, const Clipboard &clipboard);

// The longest beginning of text that fits in room stored characters, never half a CR LF
// nor part of a reference.
std::string fitToRoom(const std::string &text, int room);
// A double-clicked word goes to the clipboard without the spaces around it.
std::string wordForClipboard(const std::string &selection);

} // namespace kestrane
