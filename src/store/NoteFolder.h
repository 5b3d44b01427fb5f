#pragma once
// Writing a note's attachment folder into its record, the one write by record number the
// attachments make.
#include "state/Context.h"

#include <string>

namespace kestrane {

// Sets the shown note's folder flag and folder name in its record (a note added and not
// saved yet is written as a new record with them) and in its row; the title and body in
// the file stay those of the last save. Returns false after telling the user when the
// library cannot be written.
bool recordNoteFolder(Context &ctx, const std::string &folderName);

} // namespace kestrane
