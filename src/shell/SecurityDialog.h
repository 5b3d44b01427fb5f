#pragma once
// The security dialog: setting, changing and removing the open library's password and
// reminder.
#include "state/Context.h"
#include "state/SecurityView.h"

namespace kestrane {

inline constexpr const char *REMINDER_EXAMPLE = "Example: mother's maiden name";

// "&Set Password": fills the dialog from the open library's header and shows it.
void openSecurityDialog(Context &ctx, SecurityView &view);

// The dialog's "Ok": checks the two entries agree, asks for confirmation and writes the
// password's hash and the reminder. The dialog stays open when anything stops it.
void storePassword(Context &ctx, SecurityView &view);

// The dialog's "Cancel" (and its frame's close button): nothing is stored.
void cancelSecurityDialog(Context &ctx, SecurityView &view);

} // namespace kestrane
