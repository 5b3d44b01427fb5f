/*
 * Tests how notes' attachment folders are named, made and recorded, and how their files are
 * listed. folderNameAt turns a local time into a string of digits. ensureAttachmentFolder, mostly
 * reached through the fixture's giveFolder, makes the folder under the library folder and writes
 * its name into the note's record on disk and into the model's table row. A folder name read from
 * a record that could lead out of the library folder must count as no folder.
 */
#include "AttachmentFixture.h"
#include "attachments/AttachFile.h"
#include "attachments/Links.h"

#include <filesystem>

namespace kestrane::test {
namespace {
namespace fs = std::filesystem;

// Month, day, year, hour, minute and second, each zero-padded: 13 December 2026 at 00:15:30 gives
// 12, 13, 2026, 00, 15, 30.
TEST(FolderName, IsMonthDayYearAnd24HourTimeInDigits)
{
    const struct
    {
        std::tm when;
        const char *name;
    } cases[] = {
        { localTime(2026, 12, 13, 0, 15, 30), "12132026001530" },
        { localTime(2024, 1, 5, 13, 4, 9), "01052024130409" },
        { localTime(2024, 1, 5, 1, 4, 9), "01052024010409" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(folderNameAt(c.when), c.name);
}

using FolderTest = AttachmentTest;

TEST_F(FolderTest, AFolderIsRecordedInTheNotesRecordAndRow)
{
    open({ { "Alpha", "a" }, { "Beta", "b" } });
    const std::string folder = giveFolder("Beta");
    EXPECT_EQ(folder, library.paths().folder + "12132026001530/");
    EXPECT_TRUE(fs::is_directory(folder));
    // Beta is the second note, so it is record 3 and table row index 1. The folder name is read as
    // plain text, and the body keeps its shifted form untouched.
    const NoteRecord record = storedRecord(3);
    EXPECT_EQ(record.folderFlag, 1);
    EXPECT_EQ(loadText(record.folderName, FieldKind::Plain), "12132026001530");
    EXPECT_EQ(loadText(record.body, FieldKind::Shifted), "b");
    EXPECT_EQ(library.table()[1].folderFlag, 1);
    EXPECT_EQ(library.table()[1].folderName, "12132026001530");
    EXPECT_EQ(storedRecord(2).folderFlag, 0);

    // A note with its folder keeps it.
    EXPECT_EQ(giveFolder("Beta", localTime(2027, 1, 1, 0, 0, 0)), folder);
}

TEST_F(FolderTest, ANoteAddedAndNotYetSavedGetsTheFolderInItsOwnRecord)
{
    open({ { "Alpha", "a" } });
    // The added note is not in the file yet. Asking for its folder writes its record 3 with the
    // category Work and raises the header count to 3.
    const AddedNote added = library.addNote("Work");
    ASSERT_FALSE(added.failure);
    const NoteFolder made
        = ensureAttachmentFolder(library, added.record, false, localTime(2026, 12, 13, 0, 15, 30));
    ASSERT_TRUE(made.folder);
    EXPECT_EQ(storedRecord(3).folderFlag, 1);
    EXPECT_EQ(loadText(storedRecord(3).category, FieldKind::Shifted), "Work");
    EXPECT_EQ(storedRecord(2).folderFlag, 0);
    EXPECT_EQ(storedHeaderCount(path), 3);

    // A later save with a title must keep the folder name the record already holds.
    ASSERT_FALSE(library.saveNote({ added.record, "Gamma", "", true }).failure);
    EXPECT_EQ(library.table()[1].title, "Gamma");
    EXPECT_EQ(library.table()[1].folderName, "12132026001530");
    EXPECT_EQ(storedRecord(3).folderFlag, 1);
}

TEST_F(FolderTest, TwoFoldersAskedForInOneSecondGetDifferentNames)
{
    open({ { "Alpha", "a" }, { "Beta", "b" }, { "Gamma", "c" } });
    const std::tm now = localTime(2026, 12, 13, 0, 15, 30);
    std::vector<std::string> names;
    for (const char *title : { "Alpha", "Beta", "Gamma" }) {
        giveFolder(title, now);
        names.push_back(library.table()[size_t(library.rowOf(recordTitled(library, title)) - 1)]
                            .folderName.str());
    }
    // Three folders asked for in the same second: the second and third take the suffixes -2 and
    // -3.
    EXPECT_EQ(
        names,
        (std::vector<std::string> { "12132026001530", "12132026001530-2", "12132026001530-3" }));
}

TEST_F(FolderTest, TimesTwelveHoursApartMakeDifferentNames)
{
    // Hours 01 and 13 must give different names, so the hour is written on a 24-hour clock.
    EXPECT_NE(folderNameAt(localTime(2026, 3, 4, 1, 2, 3)),
              folderNameAt(localTime(2026, 3, 4, 13, 2, 3)));
}

TEST_F(FolderTest, AFolderThatCannotBeMadeLeavesTheNoteWithout)
{
    open({ { "Alpha", "a" } });
    // A plain file where the library folder should be stops the folder from being made. The result
    // holds neither a folder nor a failure, and both the record and the row keep flag 0.
    fs::remove_all(library.paths().folder);
    writeFileBytes(library.paths().folderItself(), "");
    const NoteFolder made
        = ensureAttachmentFolder(library, 2, false, localTime(2026, 1, 1, 0, 0, 0));
    EXPECT_FALSE(made.folder);
    EXPECT_FALSE(made.failure);
    EXPECT_EQ(storedRecord(2).folderFlag, 0);
    EXPECT_EQ(library.table()[0].folderFlag, 0);
}

TEST_F(FolderTest, ListsFilesByNameWithoutCaseLeavingOutTheLinksFileAndHiddenFiles)
{
    open({ { "Alpha", "a" } });
    const std::string folder = giveFolder("Alpha");
    for (const char *name : { "b.txt", "A.doc", "Links.log", "links.LOG", ".hidden", "c.PDF" })
        writeFileBytes(folder + name, "x");
    fs::create_directory(folder + "sub");
    // The list is sorted without regard to case. Only the exact name Links.log is left out, so
    // links.LOG counts as a file. Dot-files and subfolders are missing from both lists.
    EXPECT_EQ(listAttachedFiles(folder),
              (std::vector<std::string> { "A.doc", "b.txt", "c.PDF", "links.LOG" }));
    EXPECT_EQ(listFolderFiles(folder),
              (std::vector<std::string> { "A.doc", "b.txt", "c.PDF", "Links.log", "links.LOG" }));
}

// Names a record may hold that must not become part of a path.
class UnsafeFolderName : public AttachmentTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(UnsafeFolderName, IsTreatedAsNoFolder)
{
    open({ { "Alpha", "a" } });
    // "../../Outside" from the library folder "<temporary>/Libraries/Notes Library".
    const std::string outside = dir / "Outside/";
    fs::create_directories(outside);
    writeFileBytes(outside + "secret.txt", "kept");
    appendLinkEntry(outside + "Links.log", WebLink, "outside.example");
    const std::string linksBefore = readFileBytes(outside + "Links.log");
    // The record is rewritten with the parameter as its folder name, and the model is opened again
    // so that the name comes from the file.
    writeLibraryFile(path, { { "Alpha", "a", "", GetParam() } });
    library = openModel(path);

    EXPECT_EQ(folderOf("Alpha"), std::nullopt);
    EXPECT_TRUE(listAttachedFiles(folderOf("Alpha")).empty());
    EXPECT_TRUE(readLinks(folderOf("Alpha")).empty());
    EXPECT_FALSE(removeAttachedFile(folderOf("Alpha"), "secret.txt"));
    // Every call through folderOf gets no folder, so nothing in the outside folder is read,
    // removed or changed.
    removeLinkAt(folderOf("Alpha"), 1, "outside.example");
    EXPECT_EQ(readFileBytes(outside + "secret.txt"), "kept");
    EXPECT_EQ(readFileBytes(outside + "Links.log"), linksBefore);

    // Asked for a folder, the note gets a proper one of its own.
    const std::string folder = giveFolder("Alpha");
    EXPECT_EQ(folder, library.paths().folder + "12132026001530/");
    EXPECT_EQ(loadText(storedRecord(2).folderName, FieldKind::Plain), "12132026001530");
}

// Test names are built from the index because the values hold characters that gtest does not allow
// in names.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeFolderName,
                         ::testing::Values("../../Outside", "..", ".", "", "sub/../../../Outside"),
                         [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST_F(FolderTest, ARecordedFolderThatWentMissingIsMadeAgain)
{
    open({ { "Alpha", "a" } });
    const std::string folder = giveFolder("Alpha");
    fs::remove_all(folder);
    // The recorded folder is made again under its old name, not under the later time's name.
    EXPECT_EQ(giveFolder("Alpha", localTime(2027, 1, 1, 0, 0, 0)), folder);
    EXPECT_TRUE(fs::is_directory(folder));
}

} // namespace
} // namespace kestrane::test
