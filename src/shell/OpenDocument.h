#pragma once
// Files and addresses handed to the desktop's handler, and its failure told.
#include "state/Context.h"

#include <string>

namespace kestrane {

// Opens a file or web address (UTF-8) with the desktop's handler; when the desktop cannot,
// says so with the reason. Returns whether it was opened.
bool openOrTell(Context &ctx, const std::string &pathOrAddress);

} // namespace kestrane
