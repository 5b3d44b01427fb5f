#pragma once
// Writing a new library: its file with the first note, its folder and its category list
// holding "All Records" alone. A library that cannot be written whole is not left half
// made: a full disk must not leave an empty file and folder that look like a library.
#include "formats/LibraryPaths.h"

#include <string>

namespace kestrane {

// Makes the category list at path hold "All Records" alone, all or none. Throws StoreError.
void startCategoryFile(const std::string &path);

// Makes the library's folder when it has none, and starts its category list. Throws
// StoreError, a folder made here removed again.
void startLibraryFolder(const LibraryPaths &paths);

// Writes (or re-initialises) the library file with its first note, then its folder and
// category list. Throws StoreError, with what was made here removed again.
void writeNewLibrary(const LibraryPaths &paths);

} // namespace kestrane
