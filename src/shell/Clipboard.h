#pragma once
// Copy and paste act on the text element that last had the focus (focusTarget).
#include "state/Context.h"

#include <string>

namespace kestrane {

// The desktop's clipboard, as plain Windows-1252 text with CR LF line breaks.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual std::string text() const = 0;
    // Whether the clipboard's text holds characters Windows-1252 cannot (text() has "?").
    virtual bool holdsUnstorableCharacters() const { return false; }
    virtual void setText(const std::string &text) = 0;
    virtual void clear() = 0;
};

// Values of focusTarget.
enum FocusTarget {
    NoTarget = 0,
    TitleTarget = 1,
    BodyTarget = 2,
    SearchTarget = 4,
    LinkTarget = 5
};

// The text elements copy and paste reach: the title box, the body box, the search box
// and the link tree. Texts are Windows-1252; the body's line breaks are CR LF.
class TextTargets
{
public:
    virtual ~TextTargets() = default;
    // The element's selection; for the link tree the text of the link last clicked.
    virtual std::string selectedText(int target) const = 0;
    // Puts text in place of the element's selection, or at its caret.
    virtual void replaceSelection(int target, const std::string &text) = 0;
    // Lengths in stored characters (a line break counts as CR LF, two).
    virtual int textLength(int target) const = 0;
    virtual int selectionLength(int target) const = 0;
};

// Empties the clipboard and puts the focused element's selection on it. Returns whether
// the clipboard now holds text (the paste button follows it).
bool copySelection(const AppState &state, const TextTargets &targets, Clipboard &clipboard);

// The copy command of the menu and the toolbar: copySelection, then the frame is topmost
// again when the stay-on-top setting is on. Returns whether paste may be used.
bool copyCommand(Context &ctx, const TextTargets &targets, Clipboard &clipboard);

// Puts the clipboard text in place of the focused element's selection. The title and the
// body keep their limits of 60 and 12000 characters: what does not fit is cut off.
void pasteClipboard(Context &ctx, TextTargets &targets, const Clipboard &clipboard);

// Line breaks of any kind as CR LF, as bodies are stored.
std::string withCrLf(const std::string &text);
// The longest beginning of text that fits in room characters, never half a CR LF.
std::string fitToRoom(const std::string &text, int room);
// A double-clicked word goes to the clipboard without the spaces around it.
std::string wordForClipboard(const std::string &selection);

} // namespace kestrane
