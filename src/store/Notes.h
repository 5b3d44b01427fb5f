#pragma once
// Opening and loading a library, and saving, adding and deleting its notes.
#include "formats/LibraryFile.h"
#include "state/Context.h"

#include <string>

namespace kestrane {

// currentFileDir, libraryFolderName, libraryFolderPath and categoryFilePath from
// currentFilePath and currentFileTitle.
void deriveLibraryPaths(AppState &state);
// Points the state at the library file at path: its path, its title and the paths derived
// from them.
void setLibraryPath(AppState &state, const std::string &path);

// " N Records", the note count shown in the status bar.
std::string recordsPanelText(const AppState &state);

// Rebuilds the RecordTable and the note list from the file and shows the first note.
// Throws StoreError when the file cannot be read.
void loadLibrary(Context &ctx);
// The same from a file the caller holds open (and locked).
void loadLibraryFrom(Context &ctx, const LibraryFile &file);

// Writes a whole note record after the last note of the open library, under its lock,
// and loads the table again (which shows the first note). Returns false after telling
// the user "<what>" and why when it cannot.
bool appendNoteRecord(Context &ctx, const NoteRecord &record, const std::string &what);

// Writes the shown note if it is dirty. Returns false (after telling the user) when
// the note could not be written; it then stays marked as changed.
bool saveCurrentNote(Context &ctx);

// Appends a blank note and clears the note window for entry. The note reaches the file
// at its first save, which chooses its record then.
bool addNote(Context &ctx);

// Removes the current note, moving every later record one place down.
bool deleteNote(Context &ctx);

// The delete question of the toolbar's delete button, then deleteNote.
bool confirmAndDeleteNote(Context &ctx);

// Before the open library is replaced: offers to save a changed note.
// Returns false when the user cancels (or the save failed), so the caller stops.
bool offerToSaveChanges(Context &ctx);

// Tells the user why a write failed: what, then the reason on a line of its own (or the
// busy message alone).
void reportWriteFailure(Context &ctx, const StoreError &error, const std::string &what);

} // namespace kestrane
