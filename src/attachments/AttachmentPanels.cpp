/*
 * Drives the note window's two drawer trees, one of attached files and one of links, from
 * AppState. fillAttachmentTrees rebuilds both from disk through fileNodes and linkNodes and clears
 * the file selection and link index. It also records in filesEmpty and linksEmpty whether each
 * tree shows only its placeholder. Clicks store the chosen file name or link entry in state;
 * double-clicks, deletions and the preview read it back. Each change on disk ends with the trees
 * rebuilt, and a double-click on an empty tree becomes an offer to add a file or a link.
 */
#include "attachments/AttachmentPanels.h"

#include "attachments/AttachFile.h"
#include "attachments/AttachmentFolder.h"
#include "attachments/FileKind.h"
#include "attachments/Links.h"
#include "formats/Cp1252.h"
#include "formats/Text.h"
#include "state/StayOnTop.h"

namespace kestrane {
namespace {

// Preset in the links dialog by "Add link or e-mail", to show what goes where.
constexpr const char *EXAMPLE_WEB_LINK = "http://www.example.com";
constexpr const char *EXAMPLE_EMAIL = "name@example.com";

// A key reads "r1-" and a number. AttachmentTree's click takes the part after the dash as the
// entry number, so "r1-3" gives 3.
std::string nodeKey(int position)
{
    return "r1-" + std::to_string(position);
}

const RecordRow *currentRowOf(const AppState &s)
{
    // Rows count from 1; 0 or a row past the table gives null.
    if (s.currentRow < 1 || s.currentRow > int(s.recordTable.size()))
        return nullptr;
    return &s.recordTable[size_t(s.currentRow - 1)];
}

void showLinkNodes(Context &ctx)
{
    std::vector<AttachmentNode> nodes = linkNodes(ctx.state);
    // The tree counts as empty when its only node is the placeholder.
    ctx.state.linksEmpty = nodes.size() == 1 && nodes.front().icon == PlaceholderIcon;
    ctx.editor.setLinkNodes(nodes);
}

} // namespace

std::vector<AttachmentNode> fileNodes(const AppState &state)
{
    std::vector<AttachmentNode> nodes;
    if (const auto folder = currentAttachmentFolder(state)) {
        const std::vector<std::string> listed = listFolderFiles(*folder);
        // Keys follow positions in the full listing, so skipping Links.log leaves a gap. For
        // example, ["a.txt", "Links.log", "z.pdf"] gives the keys r1-1 and r1-3.
        for (size_t i = 0; i < listed.size(); ++i)
            if (listed[i] != LINKS_FILE_NAME)
                nodes.push_back({ nodeKey(int(i) + 1), listed[i], iconOf(fileKind(listed[i])) });
    }
    // A folder with no other files, or no folder at all, shows a single placeholder node.
    if (nodes.empty())
        nodes.push_back({ nodeKey(1), FILES_PLACEHOLDER, PlaceholderIcon });
    return nodes;
}

std::vector<AttachmentNode> linkNodes(const AppState &state)
{
    std::vector<AttachmentNode> nodes;
    for (const ListedLink &listed : listLinks(state))
        nodes.push_back({ nodeKey(listed.entry), listed.link.text,
                          listed.link.type == EmailAddress ? EmailIcon : WebLinkIcon });
    if (nodes.empty())
        nodes.push_back({ nodeKey(1), LINKS_PLACEHOLDER, PlaceholderIcon });
    return nodes;
}

void fillAttachmentTrees(Context &ctx)
{
    AppState &s = ctx.state;
    // The selection is dropped because the file or entry it named may be gone after the rebuild.
    s.selectedFileName.clear();
    s.linkIndex = 0;
    const std::vector<AttachmentNode> files = fileNodes(s);
    s.filesEmpty = files.size() == 1 && files.front().icon == PlaceholderIcon;
    ctx.editor.setFileNodes(files);
    showLinkNodes(ctx);
    ctx.editor.hidePreview();
}

void fileNodeClicked(Context &ctx, const std::string &name)
{
    ctx.state.selectedFileName = name;
    if (const RecordRow *row = currentRowOf(ctx.state))
        ctx.status.setNotesPanel("File Folder Name: " + trimBlanks(row->folderName));
}

void fileTreeClicked(Context &ctx)
{
    const std::string &name = ctx.state.selectedFileName;
    const auto folder = currentAttachmentFolder(ctx.state);
    // A file that cannot be read as a picture leaves the body shown.
    const bool picture = folder && !ctx.state.filesEmpty && fileKind(name) == FileKind::Picture;
    // showPreview returns false for a picture that cannot be read, and the preview is then hidden.
    if (!picture || !ctx.editor.showPreview(*folder + name, nameEnding(name)))
        ctx.editor.hidePreview();
}

void fileTreeDoubleClicked(Context &ctx)
{
    AppState &s = ctx.state;
    // On an empty tree a double-click adds a file instead of opening one, with the frame lowered
    // first when it is kept on top.
    if (s.filesEmpty) {
        if (s.stayOnTop == 1)
            ctx.windowOrder.sendToBottom(AppWindow::Frame);
        addFileFromDrawer(ctx);
        return;
    }
    if (const auto folder = currentAttachmentFolder(s); folder && !s.selectedFileName.empty())
        ctx.opener.openDocument(*folder + s.selectedFileName);
}

void chooseFirstFile(Context &ctx)
{
    if (!ctx.editor.attachmentTreesShown())
        return;
    ctx.editor.selectFirstFileNode();
    // fileNodes never returns an empty list, because the placeholder fills it, so front() always
    // has a node. The folder is read again here rather than taken from the tree.
    fileNodeClicked(ctx, fileNodes(ctx.state).front().text);
    fileTreeClicked(ctx);
}

void dropFilesOnDrawer(Context &ctx, const std::vector<std::string> &paths)
{
    if (attachDroppedFiles(ctx, paths))
        fillAttachmentTrees(ctx);
}

void linkNodeClicked(Context &ctx, int entry, const std::string &text)
{
    AppState &s = ctx.state;
    s.linkIndex = entry;
    s.linkText = trimBlanks(text);
    s.focusTarget = 5;
}

void linkTreeDoubleClicked(Context &ctx)
{
    AppState &s = ctx.state;
    if (s.linksEmpty) {
        dialogOpening(ctx, AppWindow::Links, true);
        offerLinksDialog(ctx);
        return;
    }
    const std::vector<LinkEntry> entries = readLinks(s);
    // linkIndex is a links-file entry number, so it indexes readLinks directly. It is 0 after a
    // rebuild, and any value out of range opens nothing.
    if (s.linkIndex < 1 || s.linkIndex > int(entries.size()))
        return;
    const LinkEntry &link = entries[size_t(s.linkIndex - 1)];
    // Only web links and e-mail addresses are opened; other entry types are passed over.
    if (link.type == WebLink || link.type == EmailAddress)
        ctx.opener.openDocument(cp1252ToUtf8(linkTarget(link.type, link.text)));
}

void addFileFromDrawer(Context &ctx)
{
    // When there is no folder or attaching fails, the trees are left as they were.
    if (ensureAttachmentFolder(ctx) && attachFile(ctx))
        fillAttachmentTrees(ctx);
}

void deleteSelectedFile(Context &ctx)
{
    AppState &s = ctx.state;
    // removeAttachedFile also refuses any name the note does not list.
    if (s.selectedFileName.empty() || listAttachedFiles(s).empty())
        return;
    removeAttachedFile(ctx, s.selectedFileName);
    fillAttachmentTrees(ctx);
}

void deleteSelectedLink(Context &ctx)
{
    // The text is passed along with the index so the entry can still be found if the file changed
    // since the list was read.
    removeLinkAt(ctx.state, ctx.state.linkIndex, ctx.state.linkText);
    fillAttachmentTrees(ctx);
}

void offerLinksDialog(Context &ctx)
{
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
    // A box holding only blanks adds nothing.
    if (withoutBlanks(ctx.linksDialog.boxText(type)).empty())
        return;
    ctx.state.linksEmpty = false;
    if (!attachLink(ctx, type, ctx.linksDialog.boxText(type)))
        return;
    // The box is cleared only on success, so a link that failed to attach stays in the box for
    // editing.
    ctx.linksDialog.setBoxText(type, "");
    showLinkNodes(ctx);
}

void linksDialogHidden(Context &ctx)
{
    frameOnTopAgain(ctx);
}

} // namespace kestrane
