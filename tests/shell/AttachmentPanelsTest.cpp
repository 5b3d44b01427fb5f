/*
 * Tests the file and link drawers of the shown note: the file tree lists its attachment folder and
 * the link tree its stored links, each showing a placeholder node when empty. Clicking a node
 * records it in the session state, and double-clicks, deletes and previews then act on it through
 * the fake desktop, file chooser and prompter. The fixture opens a library with two notes, shows
 * Alpha, and its helpers give the note a folder, attach from files outside it and read back
 * records and node texts. Folders that are links are refused, and files that are links are never
 * opened.
 */
#include "shell/AttachmentPanels.h"

#include "Libraries.h"
#include "attachments/AttachFile.h"
#include "attachments/AttachmentFolder.h"
#include "attachments/FileKind.h"
#include "attachments/Links.h"
#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "shell/ResultList.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

// The drawers of a library "Notes" whose note Alpha is shown.
class PanelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both notes start without an attachment folder, so each test decides whether Alpha gets
        // one.
        path = openNewLibrary(t, "Notes", { { "Alpha", "a" }, { "Beta", "b" } });
        choose("Alpha");
    }

    // Makes the note of a title current, as a click in the note list does.
    void choose(const std::string &title)
    {
        const auto &list = t.session.navigator.noteList;
        const auto found = std::find(list.begin(), list.end(), title);
        ASSERT_NE(found, list.end()) << title;
        // selectNote takes the row in the navigator's sorted list, found here from the title.
        t.session.navigator.selectNote(int(found - list.begin()));
    }

    // Gives the current note its folder; returns its path.
    std::string giveFolder()
    {
        // The returned path ends in a separator, so tests append file names to it directly; empty
        // when no folder is shown.
        EXPECT_TRUE(ensureAttachmentFolder(t.ctx));
        return shownFolder().value_or("");
    }
    std::optional<std::string> shownFolder() const { return currentAttachmentFolder(t.ctx); }

    NoteRecord storedRecord(int number) const
    {
        // A fresh read-only open on each call shows what is on disk, not the session's table.
        return LibraryFile(path, LibraryFile::Mode::ReadOnly).readRecord(number);
    }

    // A file outside every attachment folder, to attach from.
    std::string sourceFile(const std::string &name, const std::string &bytes)
    {
        // Files are written in the test's temporary folder, outside every note's folder.
        const std::string file = t.dir / name;
        writeFileBytes(file, bytes);
        return file;
    }

    std::vector<std::string> texts(const std::vector<AttachmentNode> &nodes) const
    {
        std::vector<std::string> out;
        for (const AttachmentNode &node : nodes)
            out.push_back(node.key + " " + node.text);
        return out;
    }
    std::vector<std::string> fileTexts() const { return texts(t.session.editor.fileNodes); }
    std::vector<std::string> linkTexts() const { return texts(t.session.editor.linkNodes); }

    MemoryLinksDialog &dialog() { return t.session.linksDialog; }

    TestSession t;
    std::string path;
};

TEST_F(PanelsTest, ANoteWithoutFolderShowsBothPlaceholdersAndItsFirstFileMakesTheFolder)
{
    EXPECT_EQ(fileTexts(), std::vector<std::string> { "r1-1 Double-click to add a file" });
    EXPECT_EQ(linkTexts(), std::vector<std::string> { "r1-1 Double-click to add a link" });
    EXPECT_EQ(t.session.editor.fileNodes[0].icon, PlaceholderIcon);
    EXPECT_TRUE(t.state.filesEmpty);
    EXPECT_TRUE(t.state.linksEmpty);

    // The fake chooser answers with plan.pdf; double-clicking the placeholder asks once and, by
    // attaching, creates the folder and sets the record's folder flag to 1.
    t.files.openAnswers.push_back(sourceFile("plan.pdf", "plan"));
    fileTreeDoubleClicked(t.ctx);
    ASSERT_EQ(t.files.requests.size(), 1u);
    EXPECT_EQ(storedRecord(t.state.currentRecordNumber).folderFlag, 1);
    EXPECT_EQ(fileTexts(), std::vector<std::string> { "r1-1 plan.pdf" });
    EXPECT_EQ(t.session.editor.fileNodes[0].icon, PortableDocumentIcon);
    EXPECT_FALSE(t.state.filesEmpty);

    // In the list, a double-click opens the file last clicked with the desktop.
    fileNodeClicked(t.ctx, "plan.pdf");
    // With a file node clicked, the same double-click opens that file instead of asking for
    // another.
    fileTreeDoubleClicked(t.ctx);
    EXPECT_EQ(t.desktop.opened, std::vector<std::string> { shownFolder().value() + "plan.pdf" });
    // The notes panel shows the folder name of the current row, which counts from 1.
    EXPECT_EQ(t.session.frame.notesPanel,
              "File Folder Name: "
                  + t.library.table()[size_t(t.state.currentRow - 1)].folderName.str());
}

TEST_F(PanelsTest, LinksLogIsNeverAFileNodeButCountsInTheKeys)
{
    const std::string folder = giveFolder();
    ASSERT_TRUE(attachLink(t.ctx, EmailAddress, "ann@example.org"));
    fillAttachmentTrees(t.ctx);
    EXPECT_EQ(fileTexts(), std::vector<std::string> { "r1-1 Double-click to add a file" });
    EXPECT_EQ(linkTexts(), std::vector<std::string> { "r1-1 ann@example.org" });
    EXPECT_EQ(t.session.editor.linkNodes[0].icon, EmailIcon);

    // The keys skip r1-2: a.gif is r1-1 and links.LOG r1-3, so a key is used by an entry that is
    // not shown as a node.
    writeFileBytes(folder + "a.gif", "");
    writeFileBytes(folder + "links.LOG", "");
    fillAttachmentTrees(t.ctx);
    EXPECT_EQ(fileTexts(), (std::vector<std::string> { "r1-1 a.gif", "r1-3 links.LOG" }));
}

TEST_F(PanelsTest, DoubleClickedLinksOpenWithTheDesktopAndEmailAsMailto)
{
    giveFolder();
    ASSERT_TRUE(attachLink(t.ctx, WebLink, "https://example.org/a"));
    ASSERT_TRUE(attachLink(t.ctx, EmailAddress, "ann@example.org"));
    fillAttachmentTrees(t.ctx);

    // The clicked text is kept trimmed of its surrounding spaces.
    linkNodeClicked(t.ctx, 2, " ann@example.org ");
    EXPECT_EQ(t.state.linkText, "ann@example.org");
    EXPECT_EQ(t.state.focusTarget, 5);
    linkTreeDoubleClicked(t.ctx);
    linkNodeClicked(t.ctx, 1, "https://example.org/a");
    linkTreeDoubleClicked(t.ctx);
    // The email address opens with a mailto: prefix; the web link opens as written.
    EXPECT_EQ(t.desktop.opened,
              (std::vector<std::string> { "mailto:ann@example.org", "https://example.org/a" }));
}

TEST_F(PanelsTest, AFileOrLinkTheDesktopCannotOpenIsToldWithTheReason)
{
    const std::string folder = giveFolder();
    writeFileBytes(folder + "plan.odt", "plan");
    ASSERT_TRUE(attachLink(t.ctx, WebLink, "www.example.org"));
    fillAttachmentTrees(t.ctx);
    // Every desktop open now fails with this reason, which the prompt shows on its second line.
    t.desktop.openFailure = "the desktop's opener (xdg-open) ended with status 3";

    fileNodeClicked(t.ctx, "plan.odt");
    fileTreeDoubleClicked(t.ctx);
    linkNodeClicked(t.ctx, 1, "www.example.org");
    linkTreeDoubleClicked(t.ctx);
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "Kestrane could not open " + utf8ToStored(folder)
                  + "plan.odt.\nthe desktop's opener (xdg-open) ended with status 3");
    EXPECT_EQ(t.prompter.shown[1].text,
              "Kestrane could not open http://www.example.org.\nthe desktop's opener (xdg-open) "
              "ended with status 3");
}

TEST_F(PanelsTest, TheLinksDialogAttachesWithoutBlanksAndKeepsEmptyBoxesOut)
{
    // Double-clicking the empty link tree shows the dialog with a default text in the web box.
    linkTreeDoubleClicked(t.ctx);
    EXPECT_TRUE(dialog().shown);
    EXPECT_EQ(dialog().boxText(WebLink), "http://www.example.com");

    // Text of spaces only attaches nothing and leaves the dialog shown.
    dialog().setBoxText(WebLink, "   ");
    attachLinkFromDialog(t.ctx, WebLink);
    EXPECT_EQ(readLinks(shownFolder()), std::vector<LinkEntry> {});
    EXPECT_TRUE(dialog().shown);

    dialog().setBoxText(WebLink, " www.exa mple.org/a b ");
    attachLinkFromDialog(t.ctx, WebLink);
    EXPECT_EQ(readLinks(shownFolder()),
              (std::vector<LinkEntry> { { WebLink, "www.example.org/ab" } }));
    EXPECT_EQ(dialog().boxText(WebLink), "");
    EXPECT_EQ(linkTexts(), std::vector<std::string> { "r1-1 www.example.org/ab" });
    EXPECT_FALSE(t.state.linksEmpty);
}

TEST_F(PanelsTest, APictureNodePreviewsAndThePlaceholderShowsTheBody)
{
    const std::string folder = giveFolder();
    writeFileBytes(folder + "photo.gif", "GIF89a");
    fillAttachmentTrees(t.ctx);

    fileNodeClicked(t.ctx, "photo.gif");
    // Clicking a picture node shows its preview; once the file is gone and the placeholder is
    // clicked, the preview is hidden.
    fileTreeClicked(t.ctx);
    EXPECT_TRUE(t.session.editor.previewShown);
    EXPECT_EQ(t.session.editor.previewPath, folder + "photo.gif");

    std::filesystem::remove(folder + "photo.gif");
    fillAttachmentTrees(t.ctx);
    fileNodeClicked(t.ctx, FILES_PLACEHOLDER);
    fileTreeClicked(t.ctx);
    EXPECT_FALSE(t.session.editor.previewShown);
}

TEST_F(PanelsTest, AFolderThatIsALinkIsRefusedAndNothingOutsideIsTouched)
{
    const std::string folder = giveFolder();
    const std::string outside = t.dir / "outside";
    std::filesystem::create_directories(outside);
    writeFileBytes(outside + "/keep.txt", "keep");
    std::filesystem::remove_all(folder);
    // The folder path without its trailing separator becomes a link to outside, so the note's
    // folder now points elsewhere.
    std::filesystem::create_directory_symlink(outside, folder.substr(0, folder.size() - 1));

    fillAttachmentTrees(t.ctx);
    EXPECT_EQ(fileTexts(), std::vector<std::string> { "r1-1 Double-click to add a file" });
    EXPECT_FALSE(attachChosenFile(t.ctx, sourceFile("map.txt", "map")));
    EXPECT_FALSE(attachLink(t.ctx, WebLink, "www.example.org"));
    // Both attach attempts fail with the same FOLDER_IS_LINK prompt, and outside still holds
    // keep.txt alone.
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    for (const Prompt &shown : t.prompter.shown)
        EXPECT_EQ(shown.text, FOLDER_IS_LINK);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(outside),
                            std::filesystem::directory_iterator()),
              1)
        << "keep.txt alone";
}

TEST_F(PanelsTest, AFileThatIsALinkIsListedButNeverOpenedNorPreviewed)
{
    const std::string folder = giveFolder();
    writeFileBytes(t.dir / "photo.gif", "GIF89a");
    // A file in the folder links to a picture outside; it is listed, but neither previewed nor
    // opened, and one prompt explains why.
    std::filesystem::create_symlink(t.dir / "photo.gif", folder + "photo.gif");
    fillAttachmentTrees(t.ctx);
    EXPECT_EQ(fileTexts(), std::vector<std::string> { "r1-1 photo.gif" });

    fileNodeClicked(t.ctx, "photo.gif");
    fileTreeClicked(t.ctx);
    EXPECT_FALSE(t.session.editor.previewShown);
    fileTreeDoubleClicked(t.ctx);
    EXPECT_TRUE(t.desktop.opened.empty());
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "photo.gif is a link to another place; Kestrane does not open it.");
}

TEST_F(PanelsTest, DeletesActOnlyOnANodeOfTheShownNote)
{
    const std::string folder = giveFolder();
    writeFileBytes(folder + "a.txt", "a");
    ASSERT_TRUE(attachLink(t.ctx, WebLink, "a.example"));
    fillAttachmentTrees(t.ctx);
    fileNodeClicked(t.ctx, "a.txt");
    linkNodeClicked(t.ctx, 1, "a.example");

    // Showing another note and coming back forgets the clicked nodes, so both deletes leave the
    // file and the link in place.
    choose("Beta");
    choose("Alpha");
    deleteSelectedFile(t.ctx);
    deleteSelectedLink(t.ctx);
    EXPECT_EQ(listAttachedFiles(shownFolder()), std::vector<std::string> { "a.txt" });
    EXPECT_EQ(readLinks(shownFolder()).size(), 1u);

    // Each delete fills the trees again, which forgets the nodes last clicked.
    fileNodeClicked(t.ctx, "a.txt");
    // With its node clicked just before, each delete removes its item, and both empty flags turn
    // on.
    deleteSelectedFile(t.ctx);
    linkNodeClicked(t.ctx, 1, "a.example");
    deleteSelectedLink(t.ctx);
    EXPECT_EQ(listAttachedFiles(shownFolder()), std::vector<std::string> {});
    EXPECT_EQ(readLinks(shownFolder()), std::vector<LinkEntry> {});
    EXPECT_TRUE(t.state.filesEmpty);
    EXPECT_TRUE(t.state.linksEmpty);
}

TEST_F(PanelsTest, AChoiceFromTheResultListSelectsTheFirstFile)
{
    const std::string folder = giveFolder();
    writeFileBytes(folder + "b.txt", "b");
    writeFileBytes(folder + "A.txt", "a");
    choose("Beta");
    // Searching from Beta for Alpha shows it through the result list, which selects A.txt as the
    // first file ahead of b.txt.
    t.session.frame.searchBox = "Alpha";
    searchNotes(t.ctx);
    EXPECT_EQ(t.state.selectedFileName, "A.txt");
    deleteSelectedFile(t.ctx);
    EXPECT_EQ(listAttachedFiles(shownFolder()), std::vector<std::string> { "b.txt" });
}

TEST_F(PanelsTest, DroppedFilesAreAttachedAsIfChosen)
{
    const std::string one = sourceFile("one.txt", "1");
    const std::string two = sourceFile("Links.log", "x");
    // Links.log is refused with one Attachment Aborted prompt, while one.txt is attached.
    dropFilesOnDrawer(t.ctx, { one, two });
    EXPECT_EQ(fileTexts(), std::vector<std::string> { "r1-1 one.txt" });
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].caption, "Attachment Aborted");

    // Dropping one.txt again with new bytes asks the duplicate question; answering Cancel keeps
    // the first copy's bytes.
    t.prompter.answers = { Answer::Cancel };
    writeFileBytes(one, "2");
    dropFilesOnDrawer(t.ctx, { one });
    EXPECT_EQ(t.prompter.shown.back().text, DUPLICATE_FILE_QUESTION);
    EXPECT_EQ(readFileBytes(shownFolder().value() + "one.txt"), "1");
}

} // namespace
} // namespace kestrane::test
