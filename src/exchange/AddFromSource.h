#pragma once
// "Add Note" of the add-notes window: the chosen source note becomes a new note at the end
// of the open library, with its attachment folder copied in.
#include "exchange/SourceLibrary.h"
#include "state/Context.h"

namespace kestrane {

// Appends the source note of sourceRow to the open library: its title and body, the
// category last chosen in the navigator, and a copy of its attachment folder. A folder
// name already taken in the open library gets "-2", "-3", ...; a folder name that would
// leave the source's folder, or a folder missing there, is not copied and the note is
// added without one. Returns whether the note was added.
bool addNoteFromSource(Context &ctx);

// "Add Note" (refilter: the navigator's result list is filtered again) and its picture:
// one click adds one note, so both stay disabled until another entry is clicked.
bool addChosenSourceNote(Context &ctx, AddNotesView &view, bool refilter);

} // namespace kestrane
