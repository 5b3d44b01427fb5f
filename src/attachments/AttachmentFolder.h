#pragma once
// A note's attachment folder inside its library folder: its name, its making, and the
// files it lists.
#include "store/Library.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

inline constexpr const char *FOLDER_IS_LINK
    = "The attachment folder of this note is a link to another place; Kestrane does not "
      "follow it.";

// The name of a folder made at a local time: month, day, year, then the 24-hour time
// with seconds, digits only ("12132026001530"), the same on every desktop.
std::string folderNameAt(const std::tm &localTime);

// Makes the first free folder of base, base-2, base-3, ... in libraryFolder (ending with
// "/"); returns its name, or nothing when a folder cannot be made.
std::optional<std::string> makeFreeFolder(const std::string &libraryFolder,
                                          const std::string &base);

// The attachment folder of a row, ending with "/"; nothing when the row has no folder or
// its stored name may not become part of a path (a separator, "." or "..", or empty).
std::optional<std::string> attachmentFolderOf(const Library &library, const RecordRow &row);
// The same for table row `row` (from 1); nothing for a row the table does not have.
std::optional<std::string> attachmentFolderOfRow(const Library &library, int row);

// What giving a note its attachment folder came to.
struct NoteFolder
{
    std::optional<std::string> folder; // the folder, ending with "/"; nothing when none
    std::optional<Notice> failure; // the record could not be written
    ReloadedTable reloaded; // the change check read the table again
};

// Gives the note of `record` its attachment folder if it has none: a new folder named from
// the time (with "-2", "-3", ... when that name is taken), recorded in the note's record
// and its row. A recorded folder that went missing is made again under its own name. A
// folder that cannot be made leaves the note as it was, silently; a folder that is a link,
// and a record that cannot be written, are failures, and a folder made for it goes again.
NoteFolder ensureAttachmentFolder(Library &library, int record, bool dirty, const std::tm &now);

// The refusal of an attachment folder that is a symbolic link; nothing for any other
// folder, a missing one included.
std::optional<Notice> linkedFolderNotice(const std::optional<std::string> &folder);

// The local time now, for naming a folder.
std::tm localTimeNow();

// The files of a folder as the desktop lists them: by name without regard to case,
// without hidden files and sub-folders. A symbolic link in it is listed, never followed.
// Names are as on disk. An unreadable or missing folder, or one that is a link, lists
// nothing.
std::vector<std::string> listFolderFiles(const std::string &folder);

// What the user is told when an attached file that is a symbolic link is to be opened.
std::string linkedFileRefusal(const std::string &name);
// True when the attached file name is a symbolic link, which is never opened, previewed
// or copied.
bool isLinkedFile(const std::string &folder, const std::string &name);

// The files attached to a note with this folder: its files less the links file.
std::vector<std::string> listAttachedFiles(const std::optional<std::string> &folder);

} // namespace kestrane
