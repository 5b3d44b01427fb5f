#pragma once
// The desktop's clipboard and the text elements copy and paste reach, as the windows and
// the Qt services provide them.
#include <string>

namespace kestrane {

// The desktop's clipboard, as plain text in the stored form with CR LF line breaks.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual std::string text() const = 0;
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
// and the link tree. Texts are in the stored form; the body's line breaks are CR LF.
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

} // namespace kestrane
