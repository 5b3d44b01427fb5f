#pragma once
// Writing imported notes into a library file.
#include "exchange/DelimitedText.h"
#include "formats/LibraryFile.h"

#include <string>
#include <vector>

namespace kestrane {

// Writes a library file at path holding the header (its count set to the last record
// number) and the notes as records 2, 3, .... Each record is written whole: its number,
// the title and body, a blank category and no attachment folder, so no note inherits what
// a slot held before. The file is written beside the target and renamed over it once
// flushed, so a failure leaves what was there. Throws StoreError with the reason.
void writeImportedLibrary(const std::string &path, HeaderRecord header,
                          const std::vector<ImportedNote> &notes);

} // namespace kestrane
