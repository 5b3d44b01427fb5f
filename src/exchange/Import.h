#pragma once
// Notes from tab-delimited text: a new library built from a text file, or the open library
// filled from the clipboard's text.
#include "formats/LibraryFile.h"
#include "state/Context.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kestrane {

// The most notes a library holds.
inline constexpr size_t MAX_IMPORTED_NOTES = MAX_RECORD_NUMBER - 1;

inline constexpr const char *TEXT_FILE_FILTER
    = "Text files (*.txt)|*.txt|Tab files (*.tab)|*.tab|All files (*.*)|*.*";

// Writes the lines of text (Windows-1252) as notes 2, 3, ... of the open library file and
// reloads the table, which shows the first note. A text without a line end ("No data
// found.") or with more lines than a library holds is refused before anything is written.
// Returns whether the notes were written.
bool importDelimitedText(Context &ctx, std::string_view text);

// "&Paste Copied Text": once the user agrees, fills the open library, which may hold one
// note at most, from the clipboard's text. Returns whether it did.
bool importPastedText(Context &ctx, const std::function<std::string()> &clipboardText);

// The library-name dialog's OK in import mode, with the checked name (a file name, UTF-8):
// asks for a text file and makes the new library of that name in the root folder from it.
// Returns whether it did.
bool importTabFileAsLibrary(Context &ctx, const std::string &name);

// What an import does with a library of the new name that exists already.
enum class ExistingLibrary {
    Refuse, // its folder exists: "Unable to open file. ..."
    Replace, // the file is replaced and its category list started afresh; the folder stays
};

// Makes the new library `name` in the root folder from the text file at textPath; it
// becomes the open library, showing its first note. When it fails the user is told,
// nothing is left behind and the library that was open stays open. Returns whether it did.
bool importFileAsLibrary(Context &ctx, const std::string &name, const std::string &textPath,
                         ExistingLibrary existing = ExistingLibrary::Refuse);

} // namespace kestrane
