#pragma once
// The password prompt's buttons: the steps that tie the password check to opening the
// library it asks for, or to listing the add-notes window's source.
#include "state/AddNotesView.h"
#include "state/Context.h"

#include <string>

namespace kestrane {

// "Submit" and Enter: checks the typed password (Windows-1252) against the library asked
// for: the add-notes source while passwordForMerge, else the library being opened. A wrong
// one is told (from the third attempt on by the reminder); the right one closes the prompt
// and loads the library, or lists the source in sourceList. The source is never written,
// so an older clear password of a source is checked as it is and kept.
void submitPassword(Context &ctx, const std::string &typed, AddNotesView &sourceList);

// "Cancel": the temporary library opens instead; for the add-notes source only the prompt
// closes, and the open library and the add-notes window stay as they are.
void cancelPasswordPrompt(Context &ctx);

} // namespace kestrane
