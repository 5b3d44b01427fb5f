#pragma once
// The File menu's tab-delimited text: the export, the import into a new library, and the
// open library filled from pasted text.
#include "exchange/Export.h"
#include "exchange/Import.h"
#include "state/Context.h"

#include <functional>
#include <string>

namespace kestrane {

// "&Export Tab Delimited File" (Windows-1252, characters beyond it as their references) and
// "Export Tab Delimited File (&UTF-8)": asks for a file name (and before replacing a file)
// and writes every note, in table order, as one line. Tells the user when the file cannot
// be written. Returns whether it was.
bool exportTabDelimited(Context &ctx, ExportEncoding encoding = ExportEncoding::Cp1252);

// "&Paste Copied Text": once the user agrees, fills the open library, which may hold one
// note at most, from the clipboard's text, and shows its first note. Returns whether it did.
bool importPastedText(Context &ctx, const std::function<std::string()> &clipboardText);

// The library-name dialog's OK in import mode, with the checked name (a file name, UTF-8):
// asks for a text file and makes the new library of that name in the root folder from it.
// Returns whether it did.
bool importTabFileAsLibrary(Context &ctx, const std::string &name);

// Makes the new library `name` in the root folder from the text file at textPath; it
// becomes the open library, showing its first note. When it fails the user is told,
// nothing is left behind and the library that was open stays open. Returns whether it did.
bool importFileAsLibrary(Context &ctx, const std::string &name, const std::string &textPath,
                         ExistingLibrary existing = ExistingLibrary::Refuse);

} // namespace kestrane
