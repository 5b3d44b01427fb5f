#pragma once
// Where a command enters from a window. Whatever it throws stops the command there and is
// told to the user, so that no exception crosses into the window toolkit's event loop.
#include "state/Dialogs.h"

#include <functional>

namespace kestrane {

void runCommand(Prompter &prompter, const std::function<void()> &command);

} // namespace kestrane
