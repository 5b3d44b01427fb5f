#pragma once
// The add-notes window's steps: opening another library as the source, listing its notes,
// and copying the chosen one into the open library.
#include "state/AddNotesView.h"
#include "state/Context.h"

#include <string>

namespace kestrane {

// "Open Kestrane File": asks for a library file and opens it as the source.
void chooseSourceLibrary(Context &ctx, AddNotesView &view);

// Opens the library at path as the source without writing anything to it. A damaged
// source is refused with a message; a protected one is handed to the password prompt
// (passwordForMerge), whose right answer loads it. Returns whether its notes are listed.
bool openSourceLibrary(Context &ctx, AddNotesView &view, const std::string &path);

// Reads the source's notes, sorted by title, lists them and chooses the first. Returns
// false after telling the user when it cannot be read. A protected source is loaded only
// once its password was checked.
bool loadSourceLibrary(Context &ctx, AddNotesView &view);

// A click in the list on entry (from 0): that note is the one "Add Note" adds.
void chooseSourceNote(Context &ctx, AddNotesView &view, int entry);

// "Close": the source is forgotten, its list emptied and a prompt still asking for its
// password withdrawn.
void closeSourceLibrary(Context &ctx, AddNotesView &view);

// "Add Note" and its picture: the chosen source note becomes a new note of the open library,
// listed at its title place, while the note shown stays shown. One click adds one note, so
// both stay disabled until another entry is clicked. Returns whether the note was added.
bool addChosenSourceNote(Context &ctx, AddNotesView &view);

} // namespace kestrane
