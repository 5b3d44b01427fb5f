#pragma once
// Notes from tab-delimited text: a new library built from a text file, or the open library
// filled from the clipboard's text.
#include "formats/LibraryFile.h"
#include "formats/LibraryPaths.h"
#include "state/Notice.h"
#include "store/Library.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

// The most notes a library holds.
inline constexpr size_t MAX_IMPORTED_NOTES = MAX_RECORD_NUMBER - 1;

// What the user is told of a text or document that cannot be read, or a library that
// cannot be made of it.
inline constexpr const char *UNABLE_TO_OPEN_FILE
    = "Unable to open file. Please make sure the file isn't currently in use by another "
      "program.";

inline constexpr const char *TEXT_FILE_FILTER
    = "Text files (*.txt)|*.txt|Tab files (*.tab)|*.tab|All files (*.*)|*.*";

// What an import does with a library of the new name that exists already.
enum class ExistingLibrary {
    Refuse, // its folder exists: "Unable to open file. ..."
    Replace, // the file is replaced and its category list started afresh; the folder stays
};

struct ImportedLibrary
{
    std::optional<Notice> failure; // nothing was made
    size_t notes = 0;
};

// Makes the library at `paths` from the text file at textPath: a header counting its
// lines, the notes as records 2, 3, ..., a folder with a category list holding "All
// Records". A text without a line end or with more lines than a library holds is refused
// before anything is written; a library that cannot be written whole is removed again.
ImportedLibrary importLibrary(const LibraryPaths &paths, const std::string &textPath,
                              ExistingLibrary existing);

// Whether the open library may be filled from pasted text: it holds one note at most.
std::optional<Notice> pasteRefusal(const Library &library);

struct FilledLibrary
{
    std::optional<Notice> failure;
    bool reloaded = false; // the table was read again (also when another program had given
                           // the library notes, which refuses the fill)
};

// Writes the lines of text (Windows-1252) as notes 2, 3, ... of the open library under its
// lock, replacing what it held, and reads the table again. A text without a line end ("No
// data found.") or with more lines than a library holds is refused before anything is
// written, and so is a library that another program has given a second note since it was
// loaded.
FilledLibrary fillLibraryFromText(Library &library, std::string_view text);

} // namespace kestrane
