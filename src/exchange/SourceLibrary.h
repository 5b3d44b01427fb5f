#pragma once
// The add-notes window's source: another library, opened only to be read, whose notes are
// listed by title so that they can be copied one at a time into the open library.
#include "state/AppState.h"
#include "state/Notice.h"
#include "store/LibraryHeader.h"

#include <string>

namespace kestrane {

// Points the source at the library file at path and reads its header, writing nothing;
// the table stays empty until loadSource. Throws StoreError, NotALibrary for a file that
// cannot be a library.
LibraryHeader openSource(SourceLibrary &source, const std::string &path);

// Reads the source's notes, sorted by title; only the records its file holds. Throws
// StoreError, the source then holding no notes.
void loadSource(SourceLibrary &source);

// "The library <name> cannot be read." and why.
Notice cannotReadSource(const SourceLibrary &source, const std::string &reason);

} // namespace kestrane
