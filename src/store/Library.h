#pragma once
// The library as a whole: creating one with its folder, the temporary library, opening
// one through the file dialog, and saving the open one under another name.
#include "store/Context.h"

#include <string>

namespace kestrane {

// Thrown by openLibraryFile when the library has a password: the password prompt
// takes over, and the library is loaded only once it accepts.
struct LibraryLocked
{
};

inline constexpr const char *KESTRANE_FILE_FILTER = "Kestrane files (*.dvk)|*.dvk";

// Shows the navigator, the note window and the main window.
void showLibraryWindows(Context &ctx);

// Creates (or re-initialises) the library named by currentFileTitle and
// libraryFolderName in the root folder, and loads it.
void createLibrary(Context &ctx);

// Re-creates and loads the temporary library "Temp.dvk".
void openTempLibrary(Context &ctx);

// Why a library name cannot be used as a file name ("" when it can).
std::string libraryNameProblem(const std::string &name);

// The library-name dialog's OK with the typed name (a file name, UTF-8). Returns true
// when the dialog may close.
bool libnameOk(Context &ctx, const std::string &typedName);

void openLibraryDialog(Context &ctx);
void saveLibraryAs(Context &ctx);
void openExampleLibrary(Context &ctx);

} // namespace kestrane
