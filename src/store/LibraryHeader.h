#pragma once
// Record 1 of a library file: what it says when a library opens, the first note of a new
// library, and the names a library may have.
#include "formats/LibraryFile.h"
#include "formats/LibraryPaths.h"

#include <cstdint>
#include <string>

namespace kestrane {

inline constexpr const char *KESTRANE_FILE_FILTER = "Kestrane files (*.dvk)|*.dvk";
inline constexpr const char *EXAMPLE_LIBRARY_TITLE = "Example.dvk";

// What record 1 says of a library being opened.
struct LibraryHeader
{
    int16_t lastRecordNumber = 2;
    bool isProtected = false;
    // An empty file, or a header and at most one record with a count of 0: a new library,
    // which the program's open sets up by writing its header.
    bool isNew = false;
    // Nothing may be written, and readOnlyReason says why: the count is 0 on a longer
    // file, or negative (lastRecordNumber then counts the slots the file holds instead), or
    // the last record is cut short.
    bool isDamaged = false;
    // Why the library can only be read ("" when it can be written).
    std::string readOnlyReason;
};

inline constexpr const char *DAMAGED_HEADER_REASON
    = "its header does not say how many notes it holds";
inline constexpr const char *TORN_RECORD_REASON = "its last record is cut short";

// True when the header's password field holds a password (an empty field means none).
bool isProtected(const HeaderRecord &header);

// What record 1 of a library file means for the file. Throws NotALibrary for a file that
// cannot be a library.
LibraryHeader interpretHeader(const LibraryFile &file);

// Whether opening a new library writes its header: the window does; a command writes
// nothing before it has something to write, so one that fails leaves the file as it was.
enum class NewLibrary { SetUp, LeaveAsItIs };

// Reads the header of the library file at path as the program opens it: a missing file
// whose folder exists is created; a new library gets its header (when `newLibrary` says so)
// and a killed write is finished, when the file can be written. Nothing else is written.
// Throws StoreError, NotALibrary for a file that cannot be a library.
LibraryHeader openLibraryHeader(const std::string &path, NewLibrary newLibrary);

// Reads the header without writing or creating anything, as commands that only read and
// a source library open it. Throws StoreError, NotALibrary for a file that cannot be a
// library.
LibraryHeader peekLibraryHeader(const std::string &path);

// Writes the header and the first note of a new (or re-initialised) library. Throws
// StoreError.
void writeFirstNote(const LibraryPaths &paths);

// Why a library name cannot be used as a file name ("" when it can).
std::string libraryNameProblem(const std::string &name);

// "Kestrane - <file title>", the frame's caption while a library is open.
std::string libraryCaption(const std::string &fileTitle);

} // namespace kestrane
