#pragma once
// Writing the open library's notes into a tab-delimited text file.
#include "state/Context.h"

#include <string>

namespace kestrane {

enum class ExportEncoding {
    Cp1252, // the program's own export, as the format expects
    Utf8, // for tools that expect UTF-8
};

// "&Export Tab Delimited File": asks for a file name (and before replacing a file) and
// writes every note of the RecordTable, in table order, as one line. Tells the user when
// the file cannot be written. Returns whether it was.
bool exportTabDelimited(Context &ctx);

// Writes the open library's notes, in table order, into the file at path, replacing it
// once the whole text is written. Throws StoreError with the reason.
void writeExportFile(const AppState &state, const std::string &path, ExportEncoding encoding);

} // namespace kestrane
