#pragma once
// What the deleted notes' logic needs of its window: the list of kept notes (Windows-1252
// lines), the one chosen, and showing it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

struct DeletedNoteLine
{
    uint32_t id = 0;
    std::string text; // local date and time, then the title
};

class DeletedNotesView
{
public:
    virtual ~DeletedNotesView() = default;
    // Lists the lines; with none, shows the empty text instead.
    virtual void showNotes(const std::vector<DeletedNoteLine> &lines, const std::string &emptyText)
        = 0;
    virtual std::optional<uint32_t> chosenNote() const = 0;
    virtual void showDialog() = 0;
};

} // namespace kestrane
