#pragma once
// A message an operation hands back for the user: its text (Windows-1252, as a message box
// shows it) and its caption. The shell shows it in a box; the command-line tool prints it.
#include "formats/StoreError.h"

#include <string>

namespace kestrane {

struct Notice
{
    std::string text;
    std::string caption = "Error";
};

// The message for a write that failed: what, then the reason on a line of its own (or the
// busy message alone).
Notice writeFailure(const StoreError &error, const std::string &what);

} // namespace kestrane
