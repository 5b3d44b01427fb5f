#pragma once
// The note operations as the program shows them: each calls the open library's model, then
// brings the navigator's lists, the note window and the status bar in line with what the
// model says changed, and tells the user what it hands back.
#include "state/Context.h"
#include "store/Library.h"

#include <string>

namespace kestrane {

// " N Records", the note count shown in the status bar.
std::string recordsPanelText(const Library &library);

// A message the model handed back, in a box with an OK button.
void showNotice(Context &ctx, const Notice &notice);
// Tells the user why a write failed (see writeFailure).
void reportWriteFailure(Context &ctx, const StoreError &error, const std::string &what);

// Reads the table from the file, lists it and shows the first note. Throws StoreError when
// the file cannot be read (the list is then empty).
void loadLibrary(Context &ctx);
// Lists the table as it is and shows its first note (none for an empty table).
void listTableAndShowFirstNote(Context &ctx);
// Shows the first note of the list, as choosing its entry does. Throws StoreError.
void showFirstNote(Context &ctx);

// The note list follows a row the model moved, inserted or removed (all of it when the
// table was read again); the result list keeps its notes at their rows.
void followRowChange(Context &ctx, const RowChange &change);

// Writes the shown note if it is dirty; it stays shown and selected at its title place.
// Returns false (after telling the user) when the note could not be written; it then
// stays marked as changed.
bool saveCurrentNote(Context &ctx);

// Adds a blank note at the end of the list and clears the note window for entry. The note
// reaches the file at its first save, which places it by its title.
bool addNote(Context &ctx);

// Removes the current note, moving every later record one place down, and shows the first
// note.
bool deleteNote(Context &ctx);

// The delete question of the toolbar's delete button, then deleteNote.
bool confirmAndDeleteNote(Context &ctx);

// Before the open library is replaced: offers to save a changed note.
// Returns false when the user cancels (or the save failed), so the caller stops.
bool offerToSaveChanges(Context &ctx);

// Records the shown note's attachment folder. Returns false after telling the user when
// it could not be written.
bool recordNoteFolder(Context &ctx, const std::string &folderName);

// When the window comes back to the front: a library another program changed is read
// again, and the shown note with its unsaved text shown where it is now. Returns true when
// it was read again.
bool reloadIfChanged(Context &ctx);
// The same once a read found the file changed (LibraryChanged), without comparing again.
bool reloadChangedLibrary(Context &ctx);
// The table was read again from the file: lists it and shows the note that was shown
// (`reloaded` says where it is now) with the unsaved text the boxes held.
struct ShownEdit
{
    bool dirty = false;
    bool titleChanged = false;
    std::string title;
    std::string body;
};
ShownEdit takeShownEdit(const Context &ctx);
void showReloadedTable(Context &ctx, const ReloadedTable &reloaded, const ShownEdit &edit);

} // namespace kestrane
