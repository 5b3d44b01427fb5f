#pragma once
// The add-notes window's source: another library, opened only to be read, whose notes are
// listed by title so that they can be copied one at a time into the open library.
#include "state/Context.h"

#include <string>
#include <vector>

namespace kestrane {

// What the source's logic needs of the add-notes window.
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

// "Open Kestrane File": asks for a library file and opens it as the source.
void chooseSourceLibrary(Context &ctx, AddNotesView &view);

// Opens the library at path as the source without writing anything to it. A damaged
// source is refused with a message; a protected one is handed to the password prompt
// (passwordForMerge), whose right answer loads it. Returns whether its notes are listed.
bool openSourceLibrary(Context &ctx, AddNotesView &view, const std::string &path);

// Reads the source into sourceTable, sorted by title, lists it and chooses its first note.
// Returns false after telling the user when it cannot be read. A protected source is
// loaded only once its password was checked.
bool loadSourceLibrary(Context &ctx, AddNotesView &view);

// A click in the list on entry (from 0): that note is the one "Add Note" adds.
void chooseSourceNote(Context &ctx, AddNotesView &view, int entry);

// "Close": the source is forgotten, its list emptied and a prompt still asking for its
// password withdrawn.
void closeSourceLibrary(Context &ctx, AddNotesView &view);

} // namespace kestrane
