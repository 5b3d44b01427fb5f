#pragma once
// Writing the open library's notes into a tab-delimited text file.
#include "store/Library.h"

#include <string>

namespace kestrane {

inline constexpr const char *EXPORT_FILE_FILTER = "Tab delimited text files (*.txt)|*.txt";

enum class ExportEncoding {
    Cp1252, // the program's own export, as the format expects
    Utf8, // for tools that expect UTF-8
};

// Writes the library's notes, in table order, into the file at path, replacing it once the
// whole text is written. Throws StoreError with the reason.
void writeExportFile(const Library &library, const std::string &path, ExportEncoding encoding);

} // namespace kestrane
