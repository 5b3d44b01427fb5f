#pragma once
// Writing the open library as the JSON exchange document (see JsonNotes.h).
#include "store/Library.h"

#include <string>
#include <vector>

namespace kestrane {

// Writes every note of the library in record order, with the category list, into the file
// at path, replacing it once the whole document is written; a protected library's password
// and reminder stay out of it. Returns the attached files left out because their names
// are not UTF-8 ("folder/name", as on disk). Throws StoreError with the reason.
std::vector<std::string> writeJsonExport(const Library &library, const std::string &path);

} // namespace kestrane
