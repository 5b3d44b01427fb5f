#pragma once
// kestrane-cli's commands that change a library's categories and notes as the program's
// windows do: category, assign and edit.
#include "shell/CommandLine.h"

namespace kestrane {

// category add|rename|delete LIB NAME [NEW]: the category manager's changes. "All
// Records" cannot be renamed or deleted; deleting clears the category of its notes.
void runCategory(CommandCall &call);
// assign LIB RECORD CATEGORY: the note goes to the category, as the manager assigns it.
void runAssign(CommandCall &call);
// edit LIB RECORD [--title T] [--body B]: changes a note as the program's save does.
void runEdit(CommandCall &call);

} // namespace kestrane
