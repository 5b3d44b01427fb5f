#include "attachments/AttachFile.h"

#include "attachments/AttachmentFolder.h"
#include "formats/FolderName.h"
#include "formats/LinksFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace fs = std::filesystem;
namespace {

std::string folderOfPath(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool sameFile(const std::string &a, const std::string &b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

// Copies beside the target first and renames it into place, so a copy that fails half
// way leaves a replaced file as it was.
bool copyInto(FileOps &fileOps, const std::string &source, const std::string &folder,
              const std::string &name)
{
    const std::string partial = folder + "." + name + ".partial";
    std::error_code ec;
    if (fileOps.copyFile(source, partial, true)) {
        fs::rename(partial, folder + name, ec);
        if (!ec)
            return true;
    }
    fs::remove(partial, ec);
    return false;
}

bool reportCopyFailure(Context &ctx)
{
    ctx.prompter.ask("An error occurred when copying the file.", "File Copy Failed", Buttons::Ok);
    return false;
}

} // namespace

bool attachFile(Context &ctx)
{
    AppState &s = ctx.state;
    FileDialogRequest request { "Select File to Attach", "All files (*.*)|*.*", {}, {} };
    const std::string lastFolder = folderOfPath(s.lastAttachPath);
    std::error_code ec;
    if (!lastFolder.empty() && fs::is_directory(lastFolder, ec))
        request.initialFolder = lastFolder;
    const auto chosen = ctx.files.chooseFileToOpen(request);
    if (!chosen || chosen->empty())
        return false;
    return attachChosenFile(ctx, *chosen);
}

bool attachChosenFile(Context &ctx, const std::string &path)
{
    ctx.state.lastAttachPath = path;
    const auto folder = currentAttachmentFolder(ctx.state);
    if (!folder)
        return false;
    const std::string name = path.substr(path.rfind('/') + 1);
    if (name == LINKS_FILE_NAME) {
        ctx.prompter.ask("A file named Links.log cannot be attached: it would replace the "
                         "note's links.",
                         "Attachment Aborted", Buttons::Ok);
        return false;
    }
    const std::string target = *folder + name;
    // The note's own file chosen again: it is attached already.
    if (sameFile(path, target))
        return false;
    if (!isSafeFolderName(name))
        return reportCopyFailure(ctx);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))
        && ctx.prompter.ask(DUPLICATE_FILE_QUESTION, "Duplicate File", Buttons::OkCancel)
            != Answer::Ok)
        return false;
    ctx.busy.setBusy(true);
    const bool copied = copyInto(ctx.fileOps, path, *folder, name);
    ctx.busy.setBusy(false);
    return copied || reportCopyFailure(ctx);
}

bool attachDroppedFiles(Context &ctx, const std::vector<std::string> &paths)
{
    if (paths.empty() || !ensureAttachmentFolder(ctx))
        return false;
    bool any = false;
    for (const std::string &path : paths)
        any = attachChosenFile(ctx, path) || any;
    return any;
}

bool removeAttachedFile(Context &ctx, const std::string &name)
{
    const auto folder = currentAttachmentFolder(ctx.state);
    const auto listed = listAttachedFiles(ctx.state);
    if (!folder || name.empty() || std::find(listed.begin(), listed.end(), name) == listed.end())
        return false;
    return ctx.fileOps.deleteFile(*folder + name);
}

} // namespace kestrane
