#pragma once
// Opening, creating and copying whole libraries: the steps that tie the store, the
// category list, the password prompt and the windows together.
#include "state/Context.h"

#include <functional>
#include <string>

namespace kestrane {

// Shows the navigator, the note window and the main window.
void showLibraryWindows(Context &ctx);

// Derives the paths, reads the header, hands a protected library to the password prompt
// (throwing LibraryLocked) or loads the table and lists the categories. Throws StoreError
// when the file fails. Opened to read only, nothing is written or created; otherwise the
// open sets up a new library's header and finishes a killed write, and writes nothing else.
void openLibraryFile(Context &ctx, bool readOnly = false);

// After a library opened in the program: a damaged header is told and a copy with a true
// count offered; a library that can only be read says so.
void announceOpenedLibrary(Context &ctx);

// Loads the table of the library whose header openLibraryFile read and lists its
// categories. Throws StoreError.
void loadOpenedLibrary(Context &ctx);

// Opens the library at currentFilePath; falls back to the temporary library when it
// cannot be opened or read. Returns false when it fell back.
bool openLibrary(Context &ctx);

// Creates (or re-initialises) the library named by currentFileTitle in the root folder,
// with its folder and category list, and loads it. When that fails, removes what it made,
// tells the user why and returns false.
bool createLibrary(Context &ctx);

// Re-creates and loads the temporary library "Temp.dvk".
void openTempLibrary(Context &ctx);

// "&New File" and "&Import Tab Delimited File": the library-name dialog is about to show,
// for a new library or for an import.
void prepareLibraryName(Context &ctx, bool forImport);

// The library-name dialog's OK with the typed name (a file name, UTF-8). Once the name is
// accepted, closeDialog runs; then the library is created, or in import mode the text
// file is asked for and imported. Returns true when the name was accepted.
bool libnameOk(Context &ctx, const std::string &typedName,
               const std::function<void()> &closeDialog = {});

void openLibraryDialog(Context &ctx);
void saveLibraryAs(Context &ctx);
void openExampleLibrary(Context &ctx);

} // namespace kestrane
