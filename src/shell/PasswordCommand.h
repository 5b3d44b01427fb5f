#pragma once
// kestrane-cli and library passwords: unlocking a protected library for a command, and the
// password command that sets, changes or removes one.
#include "security/LibraryPassword.h"
#include "shell/CommandLine.h"

#include <optional>
#include <string>

namespace kestrane {

// Reads the password of the protected library at path and checks it; a wrong or missing
// one is a CommandFailure.
void unlockLibrary(const std::string &path, PasswordInput &passwords, ClearPassword clear);

// The password of the library at path when it has one, read with the prompt and checked
// without writing anything (UTF-8, as read); nothing when it has none. A wrong or missing
// one is a CommandFailure.
std::optional<std::string> checkedPassword(const std::string &path, const std::string &prompt,
                                           PasswordInput &passwords);

// kestrane-cli password LIB [--reminder TEXT]: asks for the current password when there is
// one, then for the new one (twice on a terminal); an empty new password removes the
// protection. The reminder stays unless --reminder gives a new one.
void runPasswordCommand(CommandCall &call);

} // namespace kestrane
