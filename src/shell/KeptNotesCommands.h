#pragma once
// kestrane-cli's commands for the deleted notes a library keeps: deleted and restore.
#include "shell/CommandLine.h"

#include <cstdint>
#include <string>

namespace kestrane {

// deleted LIB [--purge ID|all] [--json]: lists the kept notes, newest first (id, tab, local
// time "YYYY-MM-DD HH:MM", tab, title; or as JSON), or removes one or all of them for good.
void runDeleted(CommandCall &call);
// restore LIB ID: brings the kept note back as a new note; prints its record number.
void runRestore(CommandCall &call);

// The local time of a deletion as the list shows it.
std::string localMinute(int64_t utcSeconds);

} // namespace kestrane
