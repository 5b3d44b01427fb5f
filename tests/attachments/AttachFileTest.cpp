/*
 * Tests copying a file into a note's attachment folder, removing one from it, and judging a file's
 * kind from its name. Each fixture test starts from a library whose one note, Alpha, has a folder,
 * so attachFileTo works on a real directory. Every test checks the outcome and the optional notice
 * of AttachResult together with the bytes left on disk. The last argument of attachFileTo decides
 * whether a file of the same name may be replaced.
 */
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
    // Runs before each test, so every test works on Alpha's folder made at the fixture's fixed
    // time.
    void SetUp() override
    {
        open({ { "Alpha", "a" } });
        folder = giveFolder("Alpha");
    }

    std::string folder;
};

TEST_F(AttachFileTest, CopiesTheFileUnderItsOwnName)
{
    // The name with a non-ASCII letter must arrive unchanged. The source must still exist
    // afterwards, so attaching copies rather than moves.
    const std::string source = sourceFile("Plan ä.pdf", "plan");
    const AttachResult attached = attachFileTo(folder, source, false);
    EXPECT_EQ(attached.outcome, AttachOutcome::Attached);
    EXPECT_FALSE(attached.notice);
    EXPECT_EQ(readFileBytes(folder + "Plan ä.pdf"), "plan");
    EXPECT_TRUE(fs::exists(source));
    EXPECT_EQ(listAttachedFiles(folder), std::vector<std::string> { "Plan ä.pdf" });
}

TEST_F(AttachFileTest, AFileOfTheSameNameIsReplacedOnlyWhenAskedTo)
{
    writeFileBytes(folder + "list.txt", "old");
    const std::string source = sourceFile("list.txt", "new");
    // Without leave to replace, NameTaken leaves the old bytes alone. With leave, the same source
    // replaces them.
    EXPECT_EQ(attachFileTo(folder, source, false).outcome, AttachOutcome::NameTaken);
    EXPECT_EQ(readFileBytes(folder + "list.txt"), "old");
    EXPECT_EQ(attachFileTo(folder, source, true).outcome, AttachOutcome::Attached);
    EXPECT_EQ(readFileBytes(folder + "list.txt"), "new");
}

TEST_F(AttachFileTest, AFailedCopyIsToldAndLeavesTheOldFile)
{
    writeFileBytes(folder + "big.bin", "old");
    // A 64 KiB source is copied while a FileSizeLimit of 1024 exists in the inner block. The copy
    // must be refused, the old file must keep its bytes, and no partial file may be left beside
    // it.
    const std::string source = sourceFile("big.bin", std::string(64 * 1024, 'x'));
    AttachResult attached;
    {
        FileSizeLimit limit(1024);
        attached = attachFileTo(folder, source, true);
    }
    EXPECT_EQ(attached.outcome, AttachOutcome::Refused);
    ASSERT_TRUE(attached.notice);
    EXPECT_EQ(attached.notice->text, "An error occurred when copying the file.");
    EXPECT_EQ(attached.notice->caption, "File Copy Failed");
    EXPECT_EQ(readFileBytes(folder + "big.bin"), "old");
    EXPECT_EQ(listFolderFiles(folder), std::vector<std::string> { "big.bin" });
}

TEST_F(AttachFileTest, TheNotesOwnFileChosenAgainIsLeftAsItIs)
{
    writeFileBytes(folder + "photo.jpg", "picture");
    // Source and destination are one path, so even with replacing allowed the result is
    // AlreadyThere, with no notice and the same bytes.
    const AttachResult attached = attachFileTo(folder, folder + "photo.jpg", true);
    EXPECT_EQ(attached.outcome, AttachOutcome::AlreadyThere);
    EXPECT_FALSE(attached.notice);
    EXPECT_EQ(readFileBytes(folder + "photo.jpg"), "picture");
}

TEST_F(AttachFileTest, AFileNamedLinksLogIsRefused)
{
    // A link is written first so that Links.log holds bytes, which must be identical after the
    // refused attach.
    ASSERT_FALSE(appendLink(folder, WebLink, "one.example"));
    const std::string links = readFileBytes(folder + "Links.log");
    const AttachResult attached = attachFileTo(folder, sourceFile("Links.log", "not links"), true);
    EXPECT_EQ(attached.outcome, AttachOutcome::Refused);
    ASSERT_TRUE(attached.notice);
    EXPECT_EQ(attached.notice->text,
              "A file named Links.log cannot be attached: it would replace the note's links.");
    EXPECT_EQ(attached.notice->caption, "Attachment Aborted");
    EXPECT_EQ(readFileBytes(folder + "Links.log"), links);

    // Another case is another name.
    EXPECT_EQ(attachFileTo(folder, sourceFile("links.log", "mine"), false).outcome,
              AttachOutcome::Attached);
    EXPECT_EQ(listAttachedFiles(folder), std::vector<std::string> { "links.log" });
}

TEST_F(AttachFileTest, RemovesOnlyAFileTheNoteLists)
{
    writeFileBytes(folder + "a.txt", "a");
    ASSERT_FALSE(appendLink(folder, WebLink, "one.example"));
    // The links file, an empty name, a name leading out of the folder and a note without a folder
    // are all refused. Neither Links.log nor the library file at path is touched.
    EXPECT_FALSE(removeAttachedFile(folder, "Links.log"));
    EXPECT_FALSE(removeAttachedFile(folder, ""));
    EXPECT_FALSE(removeAttachedFile(folder, "../Notes.dvk"));
    EXPECT_FALSE(removeAttachedFile(std::nullopt, "a.txt"));
    EXPECT_TRUE(fs::exists(folder + "Links.log"));
    EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(removeAttachedFile(folder, "a.txt"));
    EXPECT_FALSE(fs::exists(folder + "a.txt"));
}

TEST(FileKind, IsJudgedByTheLastThreeCharacters)
{
    // Each name is paired with the kind and icon number expected. LETTER.DOC, a.Gif and a.PNG show
    // that letter case does not count, while sums.xlsx and a.jpeg fall to Other.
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
        { "a.PNG", FileKind::Picture, 11 },
        { "a.svg", FileKind::Picture, 11 },
        { "a.webp", FileKind::Picture, 11 },
        { "a.tif", FileKind::Picture, 11 },
        { "a.TIFF", FileKind::Picture, 11 },
        { "png", FileKind::Other, 5 },
        { "xl", FileKind::Other, 5 },
        { "", FileKind::Other, 5 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(fileKind(c.name), c.kind) << c.name;
        EXPECT_EQ(iconOf(fileKind(c.name)), c.icon) << c.name;
    }
    // pictureFormat gives the ending in lower case, and in four letters for Photo.Webp.
    EXPECT_EQ(nameEnding("Photo.PCX"), "pcx");
    EXPECT_EQ(pictureFormat("Photo.PCX"), "pcx");
    EXPECT_EQ(pictureFormat("Photo.Webp"), "webp");
}

} // namespace
} // namespace kestrane::test
