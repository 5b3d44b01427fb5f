// Writes reach the file whole or not at all: what a killed writer leaves in its journal,
// a full disk, a delete's move, damaged headers and files that can only be read.
#include "Libraries.h"
#include "formats/Journal.h"
#include "formats/LibraryFile.h"
#include "store/LibraryHeader.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kestrane;
using namespace kestrane::test;
namespace fs = std::filesystem;

namespace {

// Builds the whole serialized slot of a record with only its number and title set, for writing raw
// files and comparing bytes.
std::string slotOf(int16_t number, const std::string &title)
{
    NoteRecord record;
    record.number = number;
    storeText(record.title, title, FieldKind::Shifted);
    std::string slot(RECORD_LENGTH, '\0');
    serializeRecord(record, slot.data());
    return slot;
}

// A header slot holds the count as a 16-bit integer at its start, with the rest left zero.
std::string header(int16_t count)
{
    std::string slot(RECORD_LENGTH, '\0');
    writeInt16(slot.data(), count);
    return slot;
}

// A journal as a writer killed after sealing it leaves: record 2 retitled.
void leaveJournal(const std::string &path, const std::string &title, bool sealed)
{
    struct stat st
    {
    };
    // The journal writer takes the library's inode, read by stat. The ASSERT stops the helper if
    // the file is missing.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    JournalWriter journal(path, RECORD_LENGTH, st.st_ino);
    // Only record 2's slot is journalled. With sealed false the writer ends without seal, leaving
    // a journal cut short.
    journal.append(2, slotOf(2, title).data());
    if (sealed)
        journal.seal();
}

std::vector<std::string> titlesOf(const Library &library)
{
    std::vector<std::string> titles;
    for (const RecordRow &row : library.table())
        titles.push_back(row.title.str());
    return titles;
}

} // namespace

TEST(AtomicWrite, AKilledWritersJournalIsSeenByReadersAndFinishedByTheProgramsOpen)
{
    TempDir dir;
    const std::string path = dir / "Notes.dvk";
    writeLibraryFile(path, { { "Old", "body" } });
    leaveJournal(path, "New", true);
    const std::string before = readFileBytes(path);
    // Reading through storedTitle sees the journal's title while the file's bytes and the journal
    // stay as they were. Only opening the model applies the journal and removes it.
    EXPECT_EQ(storedTitle(path, 2), "New");
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(fs::exists(journalPathOf(path)));
    const Library library = openModel(path);
    EXPECT_EQ(titlesOf(library), std::vector<std::string> { "New" });
    EXPECT_FALSE(fs::exists(journalPathOf(path)));
    // After the open, the slot that follows the header is byte for byte the journalled one.
    EXPECT_EQ(readFileBytes(path).substr(RECORD_LENGTH), slotOf(2, "New"));
}

TEST(AtomicWrite, AJournalCutShortNeverTouchedTheFileAndIsDropped)
{
    TempDir dir;
    const std::string path = dir / "Notes.dvk";
    writeLibraryFile(path, { { "Old", "body" } });
    leaveJournal(path, "New", false);
    EXPECT_EQ(storedTitle(path, 2), "Old");
    Library library = openModel(path);
    // The later save must work on the file as it stands, with the unsealed journal gone.
    ASSERT_FALSE(library.saveNote({ 2, "Old", "edited", false }).failure);
    EXPECT_EQ(storedTitle(path, 2), "Old");
    EXPECT_EQ(storedBody(path, 2), "edited");
    EXPECT_FALSE(fs::exists(journalPathOf(path)));
}

TEST(AtomicWrite, AFailedAddLeavesTheFileAsItWas)
{
    TempDir dir;
    const std::string path = writeLibrary(dir.path(), "Full", { { "A", "one" } });
    Library library = openModel(path);
    const std::string before = readFileBytes(path);
    const AddedNote added = library.addNote("");
    ASSERT_FALSE(added.failure);
    {
        // While fullDisk lives, the file may not grow past its present size, so the save that adds
        // record 3 fails. The braces end the limit before the retry.
        FileSizeLimit fullDisk((long long)before.size());
        EXPECT_TRUE(library.saveNote({ added.record, "B", "", true }).failure);
    }
    EXPECT_EQ(readFileBytes(path), before);
    // The failed save leaves the note pending as new, so the same save succeeds once the limit is
    // gone.
    EXPECT_TRUE(library.isNewNote(added.record)) << "still to be saved";
    EXPECT_FALSE(fs::exists(journalPathOf(path)));
    ASSERT_FALSE(library.saveNote({ added.record, "B", "", true }).failure);
    EXPECT_EQ(storedTitle(path, 3), "B");
}

TEST(AtomicWrite, ALongMoveWritesTheFileAnewWithItsModeAndZeroPadding)
{
    TempDir dir;
    std::vector<NoteSpec> notes;
    for (int k = 0; k < 300; ++k)
        notes.push_back({ "n" + std::to_string(1000 + k), "body " + std::to_string(k) });
    // The 300 notes are records 2 to 301, so deleting record 2 moves 299 records and the header
    // count falls from 301 to 300.
    const std::string path = writeLibrary(dir.path(), "Long", notes);
    // Garbage in a padding: a moved record is written whole, its padding zero.
    std::string bytes = readFileBytes(path);
    // This is the last byte of record 3's slot, in its padding. After record 2 is deleted, record
    // 3 moves into the first record slot, whose last byte must then be zero.
    bytes[3 * RECORD_LENGTH - 1] = 'x';
    writeFileBytes(path, bytes);
    ::chmod(path.c_str(), 0640);
    Library library = openModel(path);
    ASSERT_FALSE(library.deleteNote(2).failure);
    const std::string after = readFileBytes(path);
    // The file keeps its length although one note is gone.
    EXPECT_EQ(after.size(), bytes.size());
    EXPECT_EQ(after.substr(RECORD_LENGTH, RECORD_LENGTH).back(), '\0');
    EXPECT_EQ(storedBody(path, 2), "body 1");
    EXPECT_EQ(storedBody(path, 300), "body 299");
    EXPECT_EQ(storedHeaderCount(path), 300);
    // The 0640 mode set before opening survives the rewrite, and no .Long.dvk-new file is left
    // beside the library.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path() / ".Long.dvk-new"));
}

TEST(AtomicWrite, ADeleteMovesOnlyTheRecordsTheFileHolds)
{
    TempDir dir;
    const std::string path = dir / "Short.dvk";
    // A header count of 10 names records 2 to 10, but the file holds only 2 to 4. The model lists
    // 9 rows, and the rows the file lacks have empty bodies.
    writeFileBytes(path, header(10) + slotOf(2, "A") + slotOf(3, "B") + slotOf(4, "C"));
    Library library = openModel(path);
    ASSERT_EQ(library.table().size(), 9u);
    ASSERT_EQ(library.body(library.rowOf(4)), "");
    ASSERT_FALSE(library.deleteNote(2).failure);
    // The delete moves records 3 and 4 down and writes a zero slot where record 4 stood, without
    // growing the file to the count: 4 slots in all, count 9.
    EXPECT_EQ(readFileBytes(path).size(), 4u * RECORD_LENGTH);
    EXPECT_EQ(storedHeaderCount(path), 9);
    EXPECT_EQ(storedTitle(path, 2), "B");
    EXPECT_EQ(storedTitle(path, 3), "C");
    EXPECT_EQ(readFileBytes(path).substr(3 * RECORD_LENGTH), std::string(RECORD_LENGTH, '\0'));
}

TEST(AtomicWrite, ADamagedHeaderOpensEveryRecordForReadingOnly)
{
    const std::string why = "The library is open for reading only: its header does not say "
                            "how many notes it holds.";
    // A count of zero or a negative count with three records following marks the library damaged.
    // Compare the single-record file below, which is treated as new.
    for (const int16_t count : { 0, -3 }) {
        TempDir dir;
        const std::string path = dir / "Damaged.dvk";
        const std::string bytes = header(count) + slotOf(2, "A") + slotOf(3, "B") + slotOf(4, "C");
        writeFileBytes(path, bytes);
        Library library = openModel(path);
        EXPECT_EQ(titlesOf(library), (std::vector<std::string> { "A", "B", "C" }));
        EXPECT_TRUE(library.damaged());
        const auto saved = library.saveNote({ 2, "A", "changed", false }).failure;
        const auto added = library.addNote("").failure;
        const auto deleted = library.deleteNote(2).failure;
        // None of the three commands writes, and each fails with its own first line followed by
        // the same reason.
        EXPECT_EQ(readFileBytes(path), bytes) << count;
        ASSERT_TRUE(saved && added && deleted) << count;
        EXPECT_EQ(saved->text, "The note could not be saved.\n" + why);
        EXPECT_EQ(added->text, "The note could not be added.\n" + why);
        EXPECT_EQ(deleted->text, "The note could not be deleted.\n" + why);
    }
}

TEST(AtomicWrite, AHeaderWithOneRecordAndNoCountIsANewLibrary)
{
    TempDir dir;
    const std::string path = dir / "New.dvk";
    writeFileBytes(path, header(0) + slotOf(2, "First"));
    const Library library = openModel(path);
    EXPECT_FALSE(library.damaged());
    // Opening writes the count 2, one record's number, into the header, and the library is not
    // damaged.
    EXPECT_EQ(storedHeaderCount(path), 2);
    EXPECT_EQ(titlesOf(library), std::vector<std::string> { "First" });
}

TEST(AtomicWrite, AnImmutableLibraryOpensForReadingAndSaysWhyItCannotBeWritten)
{
    TempDir dir;
    const std::string path = writeLibrary(dir.path(), "Frozen", { { "A", "one" } });
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    // Getting the inode flags fails on file systems without them, and setting FS_IMMUTABLE_FL
    // needs a capability. Either failure skips the test instead of failing it.
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) {
        ::close(fd);
        GTEST_SKIP() << "this file system has no immutable files";
    }
    flags |= FS_IMMUTABLE_FL;
    const bool frozen = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (!frozen) {
        ::close(fd);
        GTEST_SKIP() << "immutable files need CAP_LINUX_IMMUTABLE";
    }
    Library library = openModel(path);
    // The save is tried while the flag is set. The flag is cleared right after, because an
    // immutable file cannot be removed when TempDir cleans up.
    const auto failure = library.saveNote({ 2, "A", "changed", false }).failure;
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    // The reason is the system's text for EPERM, the error a write-open of an immutable file gets.
    EXPECT_EQ(library.readOnlyReason(), "Operation not permitted");
    EXPECT_EQ(titlesOf(library), std::vector<std::string> { "A" });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text,
              "The note could not be saved.\nThe library is open for "
              "reading only: Operation not permitted.");
    EXPECT_EQ(storedBody(path, 2), "one");
}

TEST(AtomicWrite, CommandsThatOnlyReadNeverWrite)
{
    TempDir dir;
    const std::string path = dir / "Empty.dvk";
    writeFileBytes(path, "");
    // Peeking at an empty file reports it as new without writing the header that opening the model
    // gives it.
    const LibraryHeader header = peekLibraryHeader(path);
    EXPECT_TRUE(header.isNew);
    EXPECT_EQ(readFileBytes(path), "");
    // A missing file throws StoreError and is not created by the peek.
    EXPECT_THROW(peekLibraryHeader(dir / "Missing.dvk"), StoreError);
    EXPECT_FALSE(fs::exists(dir / "Missing.dvk"));
}
