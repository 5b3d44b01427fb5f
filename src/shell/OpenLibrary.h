#pragma once
// Opening, creating and copying whole libraries: the steps that tie the store, the
// category list, the password prompt and the windows together.
#include "state/Context.h"

#include <functional>
#include <string>

namespace kestrane {

// Thrown by the open sequence when the library has a password: the password prompt takes
// over, and the library is loaded only once it accepts.
struct LibraryLocked
{
};

// "<name> is not a Kestrane library.", for a file given as a library that cannot be one,
// named as the user gave it.
void tellNotALibrary(Context &ctx, const std::string &givenName);

// Shows the navigator, the note window and the main window.
void showLibraryWindows(Context &ctx);

// Reads the header of the library file at path; when it can be read the library becomes
// the open one and is handed to the password prompt (throwing LibraryLocked) or its table
// loaded and its categories listed. Throws StoreError when the file fails (the open library
// stays the one before when the header cannot be read). Opened to read only, nothing is
// written or created; otherwise the open sets up a new library's header and finishes a
// killed write, and writes nothing else.
void openLibraryFile(Context &ctx, const std::string &path, bool readOnly = false);

// After a library opened in the program: a damaged header is told and a copy with a true
// count offered; a library that can only be read says so.
void announceOpenedLibrary(Context &ctx);

// Loads the table of the library whose header openLibraryFile read and lists its
// categories. Throws StoreError.
void loadOpenedLibrary(Context &ctx);

// Opens the library at path; falls back to the temporary library when it cannot be opened
// or read. A file that is not a library is told by the name the user gave it, and the
// library open before stays open (the temporary one opens when there is none). Returns
// false when the library at path did not open.
bool openLibrary(Context &ctx, const std::string &path, const std::string &givenName);

// Creates (or re-initialises) the library of this file title in the root folder, with its
// folder and category list, and opens it. When that fails, removes what it made, tells the
// user why and returns false: the library open before stays open.
bool createLibrary(Context &ctx, const std::string &fileTitle);

// Re-creates and opens the temporary library "Temp.dvk".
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
// Save File As; returns whether the library was saved under the new name.
bool saveLibraryAs(Context &ctx);

// Before the temporary library is left (Exit, closing the window, opening or creating
// another library): when it holds a note saved in this run or an unsaved edit, "The Temp
// file will not be saved. Do you want to save this file?" is the one question asked. Yes
// saves the shown note and runs Save File As; going on then needs that to succeed. No goes
// on, letting an unsaved edit go; Cancel stays. Otherwise the unsaved-note question is
// asked as for any library. Returns whether to go on.
bool offerToLeaveLibrary(Context &ctx);
void openExampleLibrary(Context &ctx);

} // namespace kestrane
