#pragma once
// A note's attachment folder inside its library folder: its name, its making, and the
// files it lists.
#include "state/Context.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// The name of a folder made at a local time: month, day, year, then the 24-hour time
// with seconds, digits only ("12132026001530"), the same on every desktop.
std::string folderNameAt(const std::tm &localTime);

// Makes the first free folder of base, base-2, base-3, ... in libraryFolder (ending with
// "/"); returns its name, or nothing when a folder cannot be made.
std::optional<std::string> makeFreeFolder(FileOps &fileOps, const std::string &libraryFolder,
                                          const std::string &base);

// The attachment folder of a row, ending with "/"; nothing when the row has no folder or
// its stored name may not become part of a path (a separator, "." or "..", or empty).
std::optional<std::string> attachmentFolderOf(const AppState &state, const RecordRow &row);
// The same for the current note; nothing when no note is current.
std::optional<std::string> currentAttachmentFolder(const AppState &state);

// Gives the current note its attachment folder if it has none: a new folder named from
// the time (with "-2", "-3", ... when that name is taken), recorded in the note's record
// and its row. Returns whether the note has its folder afterwards. A folder that cannot
// be made leaves the note as it was, silently; a record that cannot be written is reported.
bool ensureAttachmentFolder(Context &ctx);
bool ensureAttachmentFolder(Context &ctx, const std::tm &now);

// The files of a folder as the desktop lists them: by name without regard to case,
// without hidden files and sub-folders. Names are as on disk. An unreadable or missing
// folder lists nothing.
std::vector<std::string> listFolderFiles(const std::string &folder);

// The files attached to the current note: its folder's files less the links file.
std::vector<std::string> listAttachedFiles(const AppState &state);

} // namespace kestrane
