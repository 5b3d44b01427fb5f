#pragma once
// The password prompt's buttons: the steps that tie the password check to opening the
// library it asks for.
#include "state/Context.h"

#include <string>

namespace kestrane {

// "Submit" and Enter: checks the typed password (Windows-1252) against the library being
// opened. A wrong one is told (from the third attempt on by the reminder); the right one
// loads the library and closes the prompt.
void submitPassword(Context &ctx, const std::string &typed);

// "Cancel": the temporary library opens instead.
void cancelPasswordPrompt(Context &ctx);

} // namespace kestrane
