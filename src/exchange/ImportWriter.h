#pragma once
// Writing imported notes as the records of a library file. Each record is written whole:
// its number, the title and body, a blank category and no attachment folder, so no note
// inherits what a slot held before.
#include "exchange/DelimitedText.h"
#include "formats/LibraryFile.h"

#include <string>
#include <vector>

namespace kestrane {

// Writes a new library file at path: a header counting the notes, then the notes as
// records 2, 3, .... It is written beside its place and renamed there once flushed, over a
// file of that name only when replaceExisting. Throws StoreError with the reason.
void writeImportedLibrary(const std::string &path, const std::vector<ImportedNote> &notes,
                          bool replaceExisting);

// Replaces the open (locked) library file whole with its header, counting the notes, and
// the notes; the header's password and reminder stay. Throws StoreError with the reason.
void refillLibrary(LibraryFile &file, const std::vector<ImportedNote> &notes);

} // namespace kestrane
