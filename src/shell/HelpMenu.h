#pragma once
// The Help menu's own actions: the help pages beside the program, the home page and
// the updater.
#include "state/Context.h"

#include <string>

namespace kestrane {

enum class HelpPage { Start, Uninstall, Licence };

// Opens a file or web address with the desktop's handler; when the desktop cannot, says so
// with the reason. Returns whether it was opened.
bool openOrTell(Context &ctx, const std::string &pathOrAddress);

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
