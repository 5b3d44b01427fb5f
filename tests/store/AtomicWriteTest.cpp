// Writes reach the file whole or not at all: what a killed writer leaves in its journal,
// a full disk, a delete's move, damaged headers and files that can only be read.
#include "Libraries.h"
#include "formats/Journal.h"
#include "formats/LibraryFile.h"
#include "shell/Notes.h"
#include "shell/OpenLibrary.h"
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

std::string slotOf(int16_t number, const std::string &title)
{
    NoteRecord record;
    record.number = number;
    storeText(record.title, title, FieldKind::Shifted);
    std::string slot(RECORD_LENGTH, '\0');
    serializeRecord(record, slot.data());
    return slot;
}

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
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    JournalWriter journal(path, RECORD_LENGTH, st.st_ino);
    journal.append(2, slotOf(2, title).data());
    if (sealed)
        journal.seal();
}

} // namespace

TEST(AtomicWrite, AKilledWritersJournalIsSeenByReadersAndFinishedByTheProgramsOpen)
{
    TestSession t;
    const std::string path = t.root() + "Notes.dvk";
    writeLibraryFile(path, { { "Old", "body" } });
    leaveJournal(path, "New", true);
    const std::string before = readFileBytes(path);
    EXPECT_EQ(storedTitle(path, 2), "New");
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(fs::exists(journalPathOf(path)));
    openPath(t, path);
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "New" });
    EXPECT_FALSE(fs::exists(journalPathOf(path)));
    EXPECT_EQ(readFileBytes(path).substr(RECORD_LENGTH), slotOf(2, "New"));
}

TEST(AtomicWrite, AJournalCutShortNeverTouchedTheFileAndIsDropped)
{
    TestSession t;
    const std::string path = t.root() + "Notes.dvk";
    writeLibraryFile(path, { { "Old", "body" } });
    leaveJournal(path, "New", false);
    const std::string before = readFileBytes(path);
    EXPECT_EQ(storedTitle(path, 2), "Old");
    openPath(t, path);
    t.session.editor.setBody("edited");
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedTitle(path, 2), "Old");
    EXPECT_EQ(storedBody(path, 2), "edited");
    EXPECT_FALSE(fs::exists(journalPathOf(path)));
}

TEST(AtomicWrite, AFailedAddLeavesTheFileAsItWas)
{
    TestSession t;
    const std::string path = openNewLibrary(t, "Full", { { "A", "one" } });
    const std::string before = readFileBytes(path);
    ASSERT_TRUE(addNote(t.ctx));
    t.session.editor.setTitle("B");
    {
        FileSizeLimit fullDisk((long long)before.size());
        EXPECT_FALSE(saveCurrentNote(t.ctx));
    }
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(t.state.noteDirty);
    EXPECT_FALSE(fs::exists(journalPathOf(path)));
    ASSERT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedTitle(path, 3), "B");
}

TEST(AtomicWrite, ALongMoveWritesTheFileAnewWithItsModeAndZeroPadding)
{
    TestSession t;
    std::vector<NoteSpec> notes;
    for (int k = 0; k < 300; ++k)
        notes.push_back({ "n" + std::to_string(1000 + k), "body " + std::to_string(k) });
    const std::string path = openNewLibrary(t, "Long", notes);
    // Garbage in a padding: a moved record is written whole, its padding zero.
    std::string bytes = readFileBytes(path);
    bytes[3 * RECORD_LENGTH - 1] = 'x';
    writeFileBytes(path, bytes);
    ::chmod(path.c_str(), 0640);
    openPath(t, path);
    ASSERT_TRUE(deleteNote(t.ctx));
    const std::string after = readFileBytes(path);
    EXPECT_EQ(after.size(), bytes.size());
    EXPECT_EQ(after.substr(RECORD_LENGTH, RECORD_LENGTH).back(), '\0');
    EXPECT_EQ(storedBody(path, 2), "body 1");
    EXPECT_EQ(storedBody(path, 300), "body 299");
    EXPECT_EQ(storedHeaderCount(path), 300);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_FALSE(fs::exists(fs::path(path).parent_path() / ".Long.dvk-new"));
}

TEST(AtomicWrite, ADeleteMovesOnlyTheRecordsTheFileHolds)
{
    TestSession t;
    const std::string path = t.root() + "Short.dvk";
    writeFileBytes(path, header(10) + slotOf(2, "A") + slotOf(3, "B") + slotOf(4, "C"));
    openPath(t, path);
    ASSERT_EQ(t.session.navigator.noteList.size(), 9u);
    t.session.navigator.selectNote(int(t.session.navigator.noteList.size()) - 1);
    ASSERT_EQ(t.session.editor.titleText, "C");
    t.session.navigator.selectNote(t.session.navigator.noteList.size() - 3);
    ASSERT_EQ(t.session.editor.titleText, "A");
    ASSERT_TRUE(deleteNote(t.ctx));
    EXPECT_EQ(readFileBytes(path).size(), 4u * RECORD_LENGTH);
    EXPECT_EQ(storedHeaderCount(path), 9);
    EXPECT_EQ(storedTitle(path, 2), "B");
    EXPECT_EQ(storedTitle(path, 3), "C");
    EXPECT_EQ(readFileBytes(path).substr(3 * RECORD_LENGTH), std::string(RECORD_LENGTH, '\0'));
}

TEST(AtomicWrite, ADamagedHeaderOpensEveryRecordForReadingOnly)
{
    for (const int16_t count : { 0, -3 }) {
        TestSession t;
        const std::string path = t.root() + "Damaged.dvk";
        const std::string bytes = header(count) + slotOf(2, "A") + slotOf(3, "B") + slotOf(4, "C");
        writeFileBytes(path, bytes);
        openPath(t, path);
        EXPECT_EQ(t.session.navigator.noteList, (std::vector<std::string> { "A", "B", "C" }));
        EXPECT_TRUE(t.library.headerDamaged());
        t.session.editor.setBody("changed");
        EXPECT_FALSE(saveCurrentNote(t.ctx));
        EXPECT_FALSE(addNote(t.ctx));
        EXPECT_FALSE(deleteNote(t.ctx));
        EXPECT_EQ(readFileBytes(path), bytes) << count;
        ASSERT_FALSE(t.prompter.shown.empty());
        EXPECT_EQ(t.prompter.shown.back().text,
                  "The note could not be deleted.\nThe library is open for reading only: its "
                  "header does not say how many notes it holds.");
    }
}

TEST(AtomicWrite, AHeaderWithOneRecordAndNoCountIsANewLibrary)
{
    TestSession t;
    const std::string path = t.root() + "New.dvk";
    writeFileBytes(path, header(0) + slotOf(2, "First"));
    openPath(t, path);
    EXPECT_FALSE(t.library.headerDamaged());
    EXPECT_EQ(storedHeaderCount(path), 2);
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "First" });
}

TEST(AtomicWrite, AnImmutableLibraryOpensForReadingAndSaysWhyItCannotBeWritten)
{
    TestSession t;
    const std::string path = openNewLibrary(t, "Frozen", { { "A", "one" } });
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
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
    openPath(t, path);
    EXPECT_EQ(t.session.frame.caption, "Kestrane - Frozen.dvk (read only)");
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "A" });
    t.session.editor.setBody("changed");
    EXPECT_FALSE(saveCurrentNote(t.ctx));
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    ASSERT_FALSE(t.prompter.shown.empty());
    EXPECT_EQ(t.prompter.shown.back().text,
              "The note could not be saved.\nThe library is open for "
              "reading only: Operation not permitted.");
    EXPECT_EQ(storedBody(path, 2), "one");
}

TEST(AtomicWrite, CommandsThatOnlyReadNeverWrite)
{
    TestSession t;
    const std::string path = t.root() + "Empty.dvk";
    writeFileBytes(path, "");
    const LibraryHeader header = peekLibraryHeader(path);
    EXPECT_TRUE(header.isNew);
    EXPECT_EQ(readFileBytes(path), "");
    EXPECT_THROW(peekLibraryHeader(t.root() + "Missing.dvk"), StoreError);
    EXPECT_FALSE(fs::exists(t.root() + "Missing.dvk"));
}

TEST(AtomicWrite, SaveAsOfADamagedLibraryWritesACopyThatCountsItsRecords)
{
    TestSession t;
    const std::string path = t.root() + "Damaged.dvk";
    const std::string bytes = header(0) + slotOf(2, "A") + slotOf(3, "B") + slotOf(4, "C");
    writeFileBytes(path, bytes);
    t.prompter.answers = { Answer::Yes };
    t.files.saveAnswers = { t.root() + "Mended.dvk" };
    openPath(t, path);
    EXPECT_EQ(t.prompter.shown.at(0).caption, "Damaged Library");
    EXPECT_EQ(readFileBytes(path), bytes);
    const std::string copy = t.root() + "Mended.dvk";
    EXPECT_EQ(storedHeaderCount(copy), 4);
    EXPECT_EQ(readFileBytes(copy).substr(RECORD_LENGTH), bytes.substr(RECORD_LENGTH));
    EXPECT_EQ(t.library.paths().file, copy);
    EXPECT_FALSE(t.library.headerDamaged());
    t.session.editor.setBody("now writable");
    EXPECT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(storedBody(copy, 2), "now writable");
    EXPECT_EQ(readFileBytes(path), bytes);
}
