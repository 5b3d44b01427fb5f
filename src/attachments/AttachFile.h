#pragma once
// Copying files into the current note's attachment folder and deleting them there.
#include "state/Context.h"

#include <string>
#include <vector>

namespace kestrane {

inline constexpr const char *DUPLICATE_FILE_QUESTION
    = "There is a duplicate file in the archive. Click OK to replace or Cancel to stop.";

// Asks for a file ("Select File to Attach") and copies it into the current note's folder.
// Returns whether a file was copied. The caller gives the note its folder first.
bool attachFile(Context &ctx);

// Copies the file at path into the current note's folder as if chosen in the dialog:
// asks before replacing a file of that name, refuses "Links.log", and leaves a file that
// already is the target alone. A failed copy is reported and changes nothing.
bool attachChosenFile(Context &ctx, const std::string &path);

// Files dropped on the files drawer: gives the note its folder, then attaches each as if
// chosen. Returns whether any was copied.
bool attachDroppedFiles(Context &ctx, const std::vector<std::string> &paths);

// Deletes an attached file of the current note at once. Nothing happens for a name the
// note does not list; a failure is passed over. Returns whether the file is gone.
bool removeAttachedFile(Context &ctx, const std::string &name);

} // namespace kestrane
