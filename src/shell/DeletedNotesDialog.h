#pragma once
// Edit › Restore Deleted Notes: the deleted notes the open library keeps, newest first;
// one brought back as a new note and shown, or removed for good.
#include "state/Context.h"
#include "state/DeletedNotesView.h"

namespace kestrane {

inline constexpr const char *NO_DELETED_NOTES = "No deleted notes are kept for this library.";

// Fills the dialog with the kept notes and shows it.
void openDeletedNotes(Context &ctx, DeletedNotesView &view);
// "Restore": saves a changed note first, appends the chosen note at the end of the library
// and shows it; the list loses it.
bool restoreChosenNote(Context &ctx, DeletedNotesView &view);
// "Remove Permanently": the chosen note is dropped for good.
bool removeChosenNote(Context &ctx, DeletedNotesView &view);

} // namespace kestrane
