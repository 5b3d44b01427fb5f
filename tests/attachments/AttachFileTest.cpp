#include "attachments/AttachFile.h"
#include "AttachmentFixture.h"
#include "attachments/FileKind.h"
#include "attachments/Links.h"

#include <filesystem>

namespace kestrane::test {
namespace {
namespace fs = std::filesystem;

class AttachFileTest : public AttachmentTest
{
protected:
    void SetUp() override
    {
        open({ { "Alpha", "a" } });
        folder = giveFolder();
    }

    void expectOnlyMessage(const std::string &text, const std::string &caption)
    {
        ASSERT_EQ(t.prompter.shown.size(), 1u);
        EXPECT_EQ(t.prompter.shown[0].text, text);
        EXPECT_EQ(t.prompter.shown[0].caption, caption);
    }

    std::string folder;
};

TEST_F(AttachFileTest, CopiesTheChosenFileUnderItsOwnName)
{
    const std::string source = sourceFile("Plan ä.pdf", "plan");
    t.files.openAnswers.push_back(source);
    EXPECT_TRUE(attachFile(t.ctx));
    ASSERT_EQ(t.files.requests.size(), 1u);
    EXPECT_EQ(t.files.requests[0].title, "Select File to Attach");
    EXPECT_EQ(t.files.requests[0].filter, "All files (*.*)|*.*");
    EXPECT_EQ(t.files.requests[0].initialFolder, "");
    EXPECT_EQ(readFileBytes(folder + "Plan ä.pdf"), "plan");
    EXPECT_EQ(t.state.lastAttachPath, source);
    EXPECT_TRUE(fs::exists(source));
    EXPECT_FALSE(t.session.frame.busy);

    // The next dialog starts where the last file lay; a cancelled one copies nothing.
    EXPECT_FALSE(attachFile(t.ctx));
    EXPECT_EQ(t.files.requests[1].initialFolder, t.dir.path());
    EXPECT_EQ(listAttachedFiles(t.state), std::vector<std::string> { "Plan ä.pdf" });
}

TEST_F(AttachFileTest, AFileOfTheSameNameIsReplacedOnlyAfterOk)
{
    writeFileBytes(folder + "list.txt", "old");
    const std::string source = sourceFile("list.txt", "new");

    t.prompter.answers = { Answer::Cancel };
    EXPECT_FALSE(attachChosenFile(t.ctx, source));
    EXPECT_EQ(readFileBytes(folder + "list.txt"), "old");
    t.prompter.answers = { Answer::Ok };
    EXPECT_TRUE(attachChosenFile(t.ctx, source));
    EXPECT_EQ(readFileBytes(folder + "list.txt"), "new");

    ASSERT_EQ(t.prompter.shown.size(), 2u);
    for (const Prompt &prompt : t.prompter.shown) {
        EXPECT_EQ(prompt.text,
                  "There is a duplicate file in the archive. Click OK to replace or "
                  "Cancel to stop.");
        EXPECT_EQ(prompt.caption, "Duplicate File");
        EXPECT_EQ(prompt.buttons, Buttons::OkCancel);
    }
}

TEST_F(AttachFileTest, AFailedCopyIsReportedAndLeavesTheOldFile)
{
    writeFileBytes(folder + "big.bin", "old");
    const std::string source = sourceFile("big.bin", std::string(64 * 1024, 'x'));
    t.prompter.answers = { Answer::Ok };
    {
        FileSizeLimit limit(1024);
        EXPECT_FALSE(attachChosenFile(t.ctx, source));
    }
    EXPECT_EQ(readFileBytes(folder + "big.bin"), "old");
    EXPECT_EQ(listFolderFiles(folder), std::vector<std::string> { "big.bin" });
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_EQ(t.prompter.shown[1].text, "An error occurred when copying the file.");
    EXPECT_EQ(t.prompter.shown[1].caption, "File Copy Failed");
    EXPECT_FALSE(t.session.frame.busy);
}

TEST_F(AttachFileTest, TheNotesOwnFileChosenAgainIsLeftAsItIs)
{
    writeFileBytes(folder + "photo.jpg", "picture");
    EXPECT_FALSE(attachChosenFile(t.ctx, folder + "photo.jpg"));
    EXPECT_EQ(readFileBytes(folder + "photo.jpg"), "picture");
    EXPECT_TRUE(t.prompter.shown.empty());
}

TEST_F(AttachFileTest, AFileNamedLinksLogIsRefused)
{
    ASSERT_TRUE(appendLink(t.ctx, WebLink, "one.example"));
    const std::string links = readFileBytes(folder + "Links.log");
    EXPECT_FALSE(attachChosenFile(t.ctx, sourceFile("Links.log", "not links")));
    EXPECT_EQ(readFileBytes(folder + "Links.log"), links);
    expectOnlyMessage(
        "A file named Links.log cannot be attached: it would replace the note's links.",
        "Attachment Aborted");

    // Another case is another name.
    EXPECT_TRUE(attachChosenFile(t.ctx, sourceFile("links.log", "mine")));
    EXPECT_EQ(listAttachedFiles(t.state), std::vector<std::string> { "links.log" });
}

using DropTest = AttachmentTest;

TEST_F(DropTest, DroppedFilesGiveTheNoteItsFolderAndAreAttachedAsIfChosen)
{
    open({ { "Beta", "b" } });
    const std::vector<std::string> dropped
        = { sourceFile("one.txt", "1"), sourceFile("two.gif", "2") };
    EXPECT_TRUE(attachDroppedFiles(t.ctx, dropped));
    EXPECT_EQ(t.state.recordTable[0].folderFlag, 1);
    EXPECT_EQ(listAttachedFiles(t.state), (std::vector<std::string> { "one.txt", "two.gif" }));
    EXPECT_EQ(t.state.lastAttachPath, dropped.back());

    // The same duplicate question, file by file.
    t.prompter.answers = { Answer::Cancel, Answer::Ok };
    EXPECT_TRUE(attachDroppedFiles(t.ctx, dropped));
    EXPECT_EQ(t.prompter.shown.size(), 2u);
}

TEST_F(AttachFileTest, RemovesOnlyAFileTheNoteLists)
{
    writeFileBytes(folder + "a.txt", "a");
    ASSERT_TRUE(appendLink(t.ctx, WebLink, "one.example"));
    EXPECT_FALSE(removeAttachedFile(t.ctx, "Links.log"));
    EXPECT_FALSE(removeAttachedFile(t.ctx, ""));
    EXPECT_FALSE(removeAttachedFile(t.ctx, "../Notes.dvk"));
    EXPECT_TRUE(fs::exists(folder + "Links.log"));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(removeAttachedFile(t.ctx, "a.txt"));
    EXPECT_FALSE(fs::exists(folder + "a.txt"));
}

TEST(FileKind, IsJudgedByTheLastThreeCharacters)
{
    const struct
    {
        const char *name;
        FileKind kind;
        int icon;
    } cases[] = {
        { "sums.xls", FileKind::Spreadsheet, 2 },
        { "sums.xlsx", FileKind::Other, 5 },
        { "LETTER.DOC", FileKind::WordDocument, 3 },
        { "notes.txt", FileKind::PlainText, 8 },
        { "notes.rtf", FileKind::RichText, 4 },
        { "plan.pdf", FileKind::PortableDocument, 10 },
        { "a.jpg", FileKind::Picture, 11 },
        { "a.jpeg", FileKind::Other, 5 },
        { "a.Gif", FileKind::Picture, 11 },
        { "a.ico", FileKind::Picture, 11 },
        { "a.wmf", FileKind::Picture, 11 },
        { "a.bmp", FileKind::Picture, 11 },
        { "a.pcx", FileKind::Picture, 11 },
        { "gif", FileKind::Picture, 11 },
        { "xl", FileKind::Other, 5 },
        { "", FileKind::Other, 5 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fileKind(c.name), c.kind) << c.name;
        EXPECT_EQ(iconOf(fileKind(c.name)), c.icon) << c.name;
    }
    EXPECT_EQ(nameEnding("Photo.PCX"), "pcx");
}

} // namespace
} // namespace kestrane::test
