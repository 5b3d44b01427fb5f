#pragma once
// The Help menu's own actions: the help pages beside the program, the home page and
// the updater.
#include "shell/OpenDocument.h"
#include "state/Context.h"

#include <string>

namespace kestrane {

enum class HelpPage { Start, Uninstall, Licence };

// Opens the page from the program folder's "AppHelp" with the desktop's handler.
void openHelpPage(Context &ctx, HelpPage page);

// Opens the home page and, once the desktop has taken it, minimises the frame.
void openHomePage(Context &ctx);

// Starts the updater beside the program; without one, says where updates come from.
void checkForUpdates(Context &ctx);

inline constexpr const char *UPDATER_PROGRAM = "Update";
inline constexpr const char *NO_UPDATER_TEXT
    = "Updates to Kestrane come through your system's package manager.";

} // namespace kestrane
