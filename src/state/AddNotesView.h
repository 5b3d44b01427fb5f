#pragma once
// What the add-notes window's steps need of its window: the source's list and "Add Note".
#include <string>
#include <vector>

namespace kestrane {

class AddNotesView
{
public:
    virtual ~AddNotesView() = default;
    // Replaces the list's titles; no entry is selected afterwards.
    virtual void setSourceTitles(const std::vector<std::string> &titles) = 0;
    // Selects an entry (from 0) as a click does, or none with -1.
    virtual void selectSourceEntry(int entry) = 0;
    // "Add Note" and its picture.
    virtual void setAddEnabled(bool enabled) = 0;
};

} // namespace kestrane
