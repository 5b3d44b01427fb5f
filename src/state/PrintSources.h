#pragma once
// What printing reads from the windows: the note window's previewed picture and the
// calculator's history list.
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// The note window's picture preview.
class PicturePreview
{
public:
    virtual ~PicturePreview() = default;
    // The path of the picture the note window shows in the body's place, or nothing while
    // the body shows.
    virtual std::optional<std::string> previewedPicture() const = 0;
};

// The calculator window's history list.
class HistoryView
{
public:
    virtual ~HistoryView() = default;
    virtual bool calculatorShown() const = 0;
    // Selects every line in turn, first to last, as a user going through them would (each
    // selection picks the line's number); returns the lines.
    virtual std::vector<std::string> selectEveryLine() = 0;
    virtual void focusEntry() = 0;
};

} // namespace kestrane
