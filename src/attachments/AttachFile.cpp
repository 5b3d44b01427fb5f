#include "attachments/AttachFile.h"

#include "attachments/AttachmentFolder.h"
#include "formats/FolderName.h"
#include "formats/HeldFolder.h"
#include "formats/LinksFile.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kestrane {
namespace fs = std::filesystem;
namespace {

// The chosen file and the folder's entry are the same file (the entry itself, never what
// a link there leads to).
bool sameFile(const std::string &path, const HeldFolder &folder, const std::string &name)
{
    struct stat chosen
    {
    };
    struct stat entry
    {
    };
    return ::stat(path.c_str(), &chosen) == 0
        && ::fstatat(folder.descriptor(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0
        && chosen.st_dev == entry.st_dev && chosen.st_ino == entry.st_ino;
}

// Copies beside the target first and renames it into place, so a copy that fails half
// way leaves a replaced file as it was. The copy is made as a new file, never through a
// link found at its name, and the rename replaces a link at the target rather than
// following it.
bool copyInto(const std::string &source, const HeldFolder &folder, const std::string &name)
{
    const std::string partial = "." + name + ".partial";
    const int fd = folder.descriptor();
    ::unlinkat(fd, partial.c_str(), 0);
    std::error_code ec;
    if (fs::copy_file(source, folder.pathOf(partial), fs::copy_options::none, ec)
        && ::renameat(fd, partial.c_str(), fd, name.c_str()) == 0)
        return true;
    ::unlinkat(fd, partial.c_str(), 0);
    return false;
}

AttachResult copyFailed()
{
    return { AttachOutcome::Refused,
             Notice { "An error occurred when copying the file.", "File Copy Failed" } };
}

} // namespace

AttachResult attachFileTo(const std::string &folder, const std::string &path, bool replace)
{
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name == LINKS_FILE_NAME)
        return { AttachOutcome::Refused,
                 Notice { "A file named Links.log cannot be attached: it would replace the "
                          "note's links.",
                          "Attachment Aborted" } };
    const HeldFolder held(folder);
    if (held.state() == HeldFolder::State::Link)
        return { AttachOutcome::Refused, Notice { FOLDER_IS_LINK, "Attachment Aborted" } };
    if (!held.isOpen() || !isSafeFolderName(name))
        return copyFailed();
    if (sameFile(path, held, name))
        return { AttachOutcome::AlreadyThere, {} };
    if (!replace && held.holds(name))
        return { AttachOutcome::NameTaken, {} };
    if (!copyInto(path, held, name))
        return copyFailed();
    return { AttachOutcome::Attached, {} };
}

bool removeAttachedFile(const std::optional<std::string> &folder, const std::string &name)
{
    const auto listed = listAttachedFiles(folder);
    if (!folder || name.empty() || std::find(listed.begin(), listed.end(), name) == listed.end())
        return false;
    // A link is removed itself; what it leads to is never touched.
    const HeldFolder held(*folder);
    return held.isOpen() && ::unlinkat(held.descriptor(), name.c_str(), 0) == 0;
}

} // namespace kestrane
