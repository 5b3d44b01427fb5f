#include "attachments/AttachFile.h"

#include "attachments/AttachmentFolder.h"
#include "formats/Durable.h"
#include "formats/FolderName.h"
#include "formats/LinksFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace fs = std::filesystem;
namespace {

bool sameFile(const std::string &a, const std::string &b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// Copies beside the target first and renames it into place, so a copy that fails half
// way leaves a replaced file as it was.
bool copyInto(const std::string &source, const std::string &folder, const std::string &name)
{
    const std::string partial = folder + "." + name + ".partial";
    std::error_code ec;
    if (fs::copy_file(source, partial, fs::copy_options::overwrite_existing, ec)) {
        fs::rename(partial, folder + name, ec);
        if (!ec)
            return true;
    }
    fs::remove(partial, ec);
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
    const std::string target = folder + name;
    if (sameFile(path, target))
        return { AttachOutcome::AlreadyThere, {} };
    if (!isSafeFolderName(name))
        return copyFailed();
    std::error_code ec;
    if (!replace && fs::exists(fs::symlink_status(target, ec)))
        return { AttachOutcome::NameTaken, {} };
    if (!copyInto(path, folder, name))
        return copyFailed();
    return { AttachOutcome::Attached, {} };
}

bool removeAttachedFile(const std::optional<std::string> &folder, const std::string &name)
{
    const auto listed = listAttachedFiles(folder);
    if (!folder || name.empty() || std::find(listed.begin(), listed.end(), name) == listed.end())
        return false;
    std::error_code ec;
    return fs::remove(*folder + name, ec) && !ec;
}

} // namespace kestrane
