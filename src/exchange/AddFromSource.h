#pragma once
// A note of the add-notes window's source becomes a new note at the end of the open
// library, with its attachment folder copied in.
#include "state/AppState.h"
#include "store/Library.h"

#include <string>

namespace kestrane {

// Appends the note of the source's row (from 1) to the library: its title and body, the
// category given, and a copy of its attachment folder. A folder name already taken in the
// library gets "-2", "-3", ...; a folder name that would leave the source's folder, or a
// folder missing there, is not copied and the note is added without one.
AppendedNote addNoteFromSource(Library &library, const SourceLibrary &source, int sourceRow,
                               const std::string &category);

} // namespace kestrane
