#pragma once
// A note of the add-notes window's source becomes a new note at the end of the open
// library, with its attachment folder copied in.
#include "state/AppState.h"
#include "store/Library.h"

#include <string>
#include <vector>

namespace kestrane {

// A note added from the source, and the symbolic links in its attachment folder, which
// are never followed: they are left out of the copy, by their place in the folder (the
// folder's own name when the folder itself is a link).
struct AddedFromSource
{
    AppendedNote added;
    std::vector<std::string> leftOutLinks;
};

// What the user is told of the links left out, in UTF-8 as the names are on disk ("" when
// none were).
std::string leftOutLinksMessage(const std::vector<std::string> &leftOut);

// Appends the note of the source's row (from 1) to the library: its title and body, the
// category given, and a copy of its attachment folder. A folder name already taken in the
// library gets "-2", "-3", ...; a folder name that would leave the source's folder, or a
// folder missing there, is not copied and the note is added without one.
AddedFromSource addNoteFromSource(Library &library, const SourceLibrary &source, int sourceRow,
                                  const std::string &category);

} // namespace kestrane
