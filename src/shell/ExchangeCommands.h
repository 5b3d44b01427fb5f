#pragma once
// kestrane-cli's commands for notes that travel between files and libraries: export,
// import and merge.
#include "shell/CommandLine.h"

namespace kestrane {

// export LIB FILE [--utf8] [--replace]: the notes as tab-delimited text, Windows-1252
// unless --utf8; an existing FILE only with --replace.
void runExport(CommandCall &call);
// import FILE NEWLIB [--replace]: a new library made from a tab-delimited file, as the
// program's import makes it; NEWLIB is named as for new. An existing library only with
// --replace, which keeps its folder and starts its category list afresh.
void runImport(CommandCall &call);
// merge LIB SOURCE RECORD... [--category NAME]: adds the source's notes of those records
// as "Add Note" adds them, with their attachment folders; prints each new note's record.
// The password of a protected LIB is read first, then that of a protected SOURCE.
void runMerge(CommandCall &call);

} // namespace kestrane
