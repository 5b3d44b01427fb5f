#pragma once
// The library file as a whole: its header read when a library opens, the first note of a
// new library, and the names a library may have.
#include "state/AppState.h"

#include <cstdint>
#include <string>

namespace kestrane {

// Thrown by the open sequence when the library has a password: the password prompt takes
// over, and the library is loaded only once it accepts.
struct LibraryLocked
{
};

inline constexpr const char *KESTRANE_FILE_FILTER = "Kestrane files (*.dvk)|*.dvk";
inline constexpr const char *EXAMPLE_LIBRARY_TITLE = "Example.dvk";

// What record 1 says of a library being opened.
struct LibraryHeader
{
    int16_t lastRecordNumber = 2;
    bool isProtected = false;
};

// Reads the header of the library at currentFilePath, creating an empty file; an empty
// (writable) file gets its header. Throws StoreError when the file fails.
LibraryHeader readLibraryHeader(const AppState &state);

// Writes the header and the first note of a new (or re-initialised) library at
// currentFilePath. Throws StoreError.
void writeFirstNote(const AppState &state);

// Why a library name cannot be used as a file name ("" when it can).
std::string libraryNameProblem(const std::string &name);

// "Kestrane - <file title>", the frame's caption while a library is open.
std::string libraryCaption(const std::string &fileTitle);

// The file name at the end of a path.
std::string fileNameOf(const std::string &path);

} // namespace kestrane
