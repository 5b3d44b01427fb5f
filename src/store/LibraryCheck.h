#pragma once
// The one place where a write by record number meets the file. Every write opens the
// library under its exclusive lock and checks that the file is still what the table was
// loaded from; when another program changed it, the table is loaded again under the same
// lock, and the shown note is found again by its bytes before anything is written. The
// window's focus uses the same check to show what the file holds.
#include "formats/LibraryFile.h"
#include "state/Context.h"

#include <memory>
#include <string>

namespace kestrane {

// Opens the open library for writing. When it cannot (another program holds it, it can
// only be read, it fails), tells the user "<what>" and why, and returns nothing.
std::unique_ptr<LibraryFile> openForWriting(Context &ctx, const std::string &what);

// Where the shown note is once the table matches the file.
struct ShownNote
{
    int record = 0; // its record now (for a new note: the record it will take)
    bool isNew = false; // not in the file yet: written as a new record
    bool reloaded = false; // another program had changed the file
    bool lost = false; // its note was changed or removed there: it became a new note
};

// Makes sure the table describes the locked file, loading it again when another program
// changed it (keeping the shown note and the text in the note window), and says where
// the shown note is now. Throws StoreError.
ShownNote checkShownNote(Context &ctx, LibraryFile &file);

// Loads the table again from the locked file, keeping the shown note shown where it
// still is and the note window's unsaved text; returns the note's record now (0 when it
// was changed or removed there). Throws StoreError.
int reloadKeepingNote(Context &ctx, const LibraryFile &file);

// After Save As: the open library is now the copy, which holds the same notes. Its own
// snapshot is taken (keeping the shown note and the note window's unsaved text), and it is
// written from here on, a damaged header having been counted right in it.
void continueWithCopy(Context &ctx);

// When the window comes back to the front: a library changed meanwhile is loaded again
// the same way, so what the user sees is what the file holds. Returns true when it was.
bool reloadIfChanged(Context &ctx);
// The same once a read found the file changed (LibraryChanged), without comparing again.
bool reloadChangedLibrary(Context &ctx);

} // namespace kestrane
