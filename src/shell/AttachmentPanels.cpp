/*
 * Backs the note drawer's file and link trees and the links dialog. currentAttachmentFolder gives
 * the current note's folder, and commands that write first make it through ensureAttachmentFolder,
 * which may reload the table. fileNodes and linkNodes turn the folder into tree nodes, returning
 * one placeholder node when there is nothing to show. fillAttachmentTrees and showLinkNodes derive
 * filesEmpty and linksEmpty from that placeholder. Clicks store the selection in AppState
 * (selectedFileName, linkIndex, linkText), and the double-click and delete handlers act on what
 * was stored.
 */
#include "shell/AttachmentPanels.h"

#include "attachments/AttachFile.h"
#include "attachments/AttachmentFolder.h"
#include "attachments/FileKind.h"
#include "attachments/Links.h"
#include "formats/StoredText.h"
#include "formats/Text.h"
#include "shell/Notes.h"
#include "shell/OpenDocument.h"
#include "state/StayOnTop.h"

#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

// Preset in the links dialog by "Add link or e-mail", to show what goes where.
constexpr const char *EXAMPLE_WEB_LINK = "http://www.example.com";
constexpr const char *EXAMPLE_EMAIL = "name@example.com";

// A key is "r1-" followed by a number from 1, so position 3 gives "r1-3".
std::string nodeKey(int position)
{
    return "r1-" + std::to_string(position);
}

const RecordRow *currentRowOf(const Context &ctx)
{
    // currentRow counts from 1. A row outside the table, including 0, gives null.
    const int row = ctx.state.currentRow;
    if (row < 1 || row > int(ctx.library.table().size()))
        return nullptr;
    return &ctx.library.table()[size_t(row - 1)];
}

void showLinkNodes(Context &ctx)
{
    std::vector<AttachmentNode> nodes = linkNodes(currentAttachmentFolder(ctx));
    // A lone placeholder node means the note has no links.
    ctx.state.linksEmpty = nodes.size() == 1 && nodes.front().icon == PlaceholderIcon;
    ctx.editor.setLinkNodes(nodes);
}

std::string folderOfPath(const std::string &path)
{
    const auto slash = path.rfind('/');
    // Keeps the trailing slash: "/a/b/f.txt" gives "/a/b/". A path with no slash gives an empty
    // string, so the dialog opens with no initial folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "Select File to Attach": the chosen file is copied into the current note's folder.
bool attachFileFromDialog(Context &ctx)
{
    FileDialogRequest request { "Select File to Attach", "All files (*.*)|*.*", {}, {} };
    const std::string lastFolder = folderOfPath(ctx.state.lastAttachPath);
    std::error_code ec;
    // A remembered folder that no longer exists is not passed to the dialog.
    if (!lastFolder.empty() && std::filesystem::is_directory(lastFolder, ec))
        request.initialFolder = lastFolder;
    const auto chosen = ctx.files.chooseFileToOpen(request);
    // A cancelled or empty choice attaches nothing.
    if (!chosen || chosen->empty())
        return false;
    return attachChosenFile(ctx, *chosen);
}

} // namespace

std::vector<AttachmentNode> fileNodes(const std::optional<std::string> &folder)
{
    std::vector<AttachmentNode> nodes;
    if (folder) {
        const std::vector<std::string> listed = listFolderFiles(*folder);
        // The key number is the file's position from 1 in the folder's list, counting the skipped
        // links file, so keys can skip a number.
        for (size_t i = 0; i < listed.size(); ++i)
            if (listed[i] != LINKS_FILE_NAME)
                nodes.push_back({ nodeKey(int(i) + 1), listed[i], iconOf(fileKind(listed[i])) });
    }
    if (nodes.empty())
        nodes.push_back({ nodeKey(1), FILES_PLACEHOLDER, PlaceholderIcon });
    return nodes;
}

std::vector<AttachmentNode> linkNodes(const std::optional<std::string> &folder)
{
    std::vector<AttachmentNode> nodes;
    for (const ListedLink &listed : listLinks(folder))
        nodes.push_back({ nodeKey(listed.entry), listed.link.text,
                          listed.link.type == EmailAddress ? EmailIcon : WebLinkIcon });
    if (nodes.empty())
        nodes.push_back({ nodeKey(1), LINKS_PLACEHOLDER, PlaceholderIcon });
    return nodes;
}

std::optional<std::string> currentAttachmentFolder(const Context &ctx)
{
    // Record number 0 means no note is shown, so there is no folder.
    if (ctx.state.currentRecordNumber == 0)
        return std::nullopt;
    return attachmentFolderOfRow(ctx.library, ctx.state.currentRow);
}

bool ensureAttachmentFolder(Context &ctx)
{
    AppState &s = ctx.state;
    if (s.currentRecordNumber == 0 || !currentRowOf(ctx))
        return false;
    // The shown edit is taken before the folder is made and is handed to showReloadedTable if
    // making the folder reloaded the table.
    const ShownEdit edit = takeShownEdit(ctx);
    const NoteFolder made
        = ensureAttachmentFolder(ctx.library, s.currentRecordNumber, s.noteDirty, localTimeNow());
    if (made.reloaded.reloaded)
        showReloadedTable(ctx, made.reloaded, edit);
    if (made.failure)
        showNotice(ctx, *made.failure);
    // A failure notice and a made folder are handled separately; the result says only whether a
    // folder exists.
    return made.folder.has_value();
}

bool attachChosenFile(Context &ctx, const std::string &path)
{
    // The path is remembered even if attaching fails, so the next file dialog opens in that file's
    // folder.
    ctx.state.lastAttachPath = path;
    const auto folder = currentAttachmentFolder(ctx);
    if (!folder)
        return false;
    AttachResult result = attachFileTo(*folder, path, false);
    // A taken name asks before overwriting. Cancel keeps the existing file; Ok retries with
    // replacing allowed.
    if (result.outcome == AttachOutcome::NameTaken) {
        if (ctx.prompter.ask(DUPLICATE_FILE_QUESTION, "Duplicate File", Buttons::OkCancel)
            != Answer::Ok)
            return false;
        const BusyWhile busy(ctx.busy);
        result = attachFileTo(*folder, path, true);
    }
    if (result.notice)
        showNotice(ctx, *result.notice);
    // Only the Attached outcome counts: a notice with any other outcome returns false.
    return result.outcome == AttachOutcome::Attached;
}

bool attachLink(Context &ctx, LinkType type, const std::string &text)
{
    const std::string link = withoutBlanks(text);
    // Blanks are removed before the emptiness check, and the folder is made before the link is
    // written.
    if (link.empty() || !ensureAttachmentFolder(ctx))
        return false;
    // Looked up again after ensureAttachmentFolder, because the folder may not have existed before
    // it ran.
    const auto folder = currentAttachmentFolder(ctx);
    if (!folder)
        return false;
    if (const auto failure = appendLink(*folder, type, link)) {
        showNotice(ctx, *failure);
        return false;
    }
    return true;
}

void fillAttachmentTrees(Context &ctx)
{
    AppState &s = ctx.state;
    // The selection is cleared because the trees are refilled, so a stale name or index cannot act
    // on the new contents.
    s.selectedFileName.clear();
    s.linkIndex = 0;
    const std::vector<AttachmentNode> files = fileNodes(currentAttachmentFolder(ctx));
    s.filesEmpty = files.size() == 1 && files.front().icon == PlaceholderIcon;
    ctx.editor.setFileNodes(files);
    showLinkNodes(ctx);
    ctx.editor.hidePreview();
}

void fileNodeClicked(Context &ctx, const std::string &name)
{
    ctx.state.selectedFileName = name;
    if (const RecordRow *row = currentRowOf(ctx))
        ctx.status.setNotesPanel("File Folder Name: " + trimBlanks(row->folderName));
}

void fileTreeClicked(Context &ctx)
{
    const std::string &name = ctx.state.selectedFileName;
    const auto folder = currentAttachmentFolder(ctx);
    // A file that cannot be read as a picture leaves the body shown.
    const bool picture = folder && !ctx.state.filesEmpty && fileKind(name) == FileKind::Picture
        && !isLinkedFile(*folder, name);
    // A picture that showPreview cannot show is treated like a file that is not a picture.
    if (!picture || !ctx.editor.showPreview(*folder + name, pictureFormat(name)))
        ctx.editor.hidePreview();
}

void fileTreeDoubleClicked(Context &ctx)
{
    AppState &s = ctx.state;
    if (s.filesEmpty) {
        // With stayOnTop at 1, the frame is sent to the bottom before the file dialog opens.
        if (s.stayOnTop == 1)
            ctx.windowOrder.sendToBottom(AppWindow::Frame);
        addFileFromDrawer(ctx);
        return;
    }
    const auto folder = currentAttachmentFolder(ctx);
    if (!folder || s.selectedFileName.empty())
        return;
    // A linked file is refused with a message instead of being opened.
    if (isLinkedFile(*folder, s.selectedFileName))
        showNotice(ctx, { utf8ToStored(linkedFileRefusal(s.selectedFileName)), "Open File" });
    else
        openOrTell(ctx, *folder + s.selectedFileName);
}

void chooseFirstFile(Context &ctx)
{
    if (!ctx.editor.attachmentTreesShown())
        return;
    ctx.editor.selectFirstFileNode();
    // fileNodes returns at least one node, so front() exists. For an empty folder it is the
    // placeholder, and fileTreeClicked then hides the preview because filesEmpty is set.
    fileNodeClicked(ctx, fileNodes(currentAttachmentFolder(ctx)).front().text);
    fileTreeClicked(ctx);
}

void dropFilesOnDrawer(Context &ctx, const std::vector<std::string> &paths)
{
    if (paths.empty() || !ensureAttachmentFolder(ctx))
        return;
    bool any = false;
    for (const std::string &path : paths)
        any = attachChosenFile(ctx, path) || any;
    if (any)
        fillAttachmentTrees(ctx);
}

void linkNodeClicked(Context &ctx, int entry, const std::string &text)
{
    AppState &s = ctx.state;
    s.linkIndex = entry;
    // The clicked entry and its trimmed text are what the double-click and delete handlers use.
    s.linkText = trimBlanks(text);
    s.focusTarget = 5;
}

void linkTreeDoubleClicked(Context &ctx)
{
    AppState &s = ctx.state;
    // Double-clicking the placeholder opens the links dialog instead.
    if (s.linksEmpty) {
        dialogOpening(ctx, AppWindow::Links, true);
        offerLinksDialog(ctx);
        return;
    }
    const std::vector<LinkEntry> entries = readLinks(currentAttachmentFolder(ctx));
    // linkIndex 0, as left by fillAttachmentTrees, means no link was clicked, so nothing opens.
    if (s.linkIndex < 1 || s.linkIndex > int(entries.size()))
        return;
    const LinkEntry &link = entries[size_t(s.linkIndex - 1)];
    if (link.type == WebLink || link.type == EmailAddress)
        openOrTell(ctx, storedToUtf8(linkTarget(link.type, link.text)));
}

void addFileFromDrawer(Context &ctx)
{
    // The folder is made before the dialog opens, and the trees are refilled only when a file was
    // attached.
    if (ensureAttachmentFolder(ctx) && attachFileFromDialog(ctx))
        fillAttachmentTrees(ctx);
}

void deleteSelectedFile(Context &ctx)
{
    AppState &s = ctx.state;
    const auto folder = currentAttachmentFolder(ctx);
    // Does nothing when no name is selected or no file is attached, so the placeholder cannot be
    // deleted.
    if (s.selectedFileName.empty() || listAttachedFiles(folder).empty())
        return;
    removeAttachedFile(folder, s.selectedFileName);
    fillAttachmentTrees(ctx);
}

void deleteSelectedLink(Context &ctx)
{
    // Removes the link by both the entry and the text stored at the click.
    removeLinkAt(currentAttachmentFolder(ctx), ctx.state.linkIndex, ctx.state.linkText);
    fillAttachmentTrees(ctx);
}

void offerLinksDialog(Context &ctx)
{
    // Both boxes are preset with examples each time the dialog is offered.
    ctx.linksDialog.setBoxText(WebLink, EXAMPLE_WEB_LINK);
    ctx.linksDialog.setBoxText(EmailAddress, EXAMPLE_EMAIL);
    ctx.linksDialog.showDialog();
    ctx.windowOrder.makeTopmost(AppWindow::Links);
}

void linkBoxFocused(Context &ctx, LinkType type)
{
    ctx.linksDialog.setBoxText(type, trimBlanks(ctx.linksDialog.boxText(type)));
}

void attachLinkFromDialog(Context &ctx, LinkType type)
{
    // A box holding only blanks is ignored.
    if (withoutBlanks(ctx.linksDialog.boxText(type)).empty())
        return;
    ctx.state.linksEmpty = false;
    if (!attachLink(ctx, type, ctx.linksDialog.boxText(type)))
        return;
    // The box is emptied only after the link was written, so text that failed stays for another
    // try.
    ctx.linksDialog.setBoxText(type, "");
    showLinkNodes(ctx);
}

void linksDialogHidden(Context &ctx)
{
    frameOnTopAgain(ctx);
}

} // namespace kestrane
