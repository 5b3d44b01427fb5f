#pragma once
// A new library made from the JSON exchange document (see JsonNotes.h).
#include "formats/LibraryPaths.h"
#include "state/Notice.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrane {

struct JsonImportedLibrary
{
    std::optional<Notice> failure; // nothing was made
    size_t notes = 0;
    // The attached files the document names that were not brought ("folder/name").
    std::vector<std::string> notBrought;
};

// Makes the new library at `paths` from the document at jsonPath: its notes as records 2,
// 3, ... with their titles, bodies, categories and links, its category list, and no
// password. Each note with an attachment folder gets one of that name (with "-2", "-3",
// ... when another note took it); the files named in it are copied from filesFrom, the old
// library's folder (filesFrom/folder/name), when given: a file missing there, or a symbolic
// link, is not brought. A file that is not such a document, or holds a text that does not
// fit its field, is refused with the reason, and nothing is left of the library. A library
// or folder of the name that exists already is never touched.
JsonImportedLibrary importJsonLibrary(const LibraryPaths &paths, const std::string &jsonPath,
                                      const std::optional<std::string> &filesFrom);

} // namespace kestrane
