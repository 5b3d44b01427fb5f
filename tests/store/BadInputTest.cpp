#include "Libraries.h"
#include "formats/LibraryFile.h"
#include "shell/Notes.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;

namespace {

std::string header(int16_t count)
{
    std::string slot(RECORD_LENGTH, '\0');
    writeInt16(slot.data(), count);
    return slot;
}

} // namespace

// Damaged or foreign files open without a crash and are never written by opening,
// apart from giving an empty file its header.
TEST(BadInput, DamagedFilesOpenUntouched)
{
    std::string garbage = header(3) + std::string(RECORD_LENGTH * 2, '\0');
    for (size_t k = RECORD_LENGTH; k < garbage.size(); ++k)
        garbage[k] = char((k * 131 + 7) % 256);

    struct Case
    {
        const char *what;
        std::string bytes;
        std::vector<std::string> notes;
    } cases[] = {
        { "shorter than its header", std::string("\x03\x00", 2), { "", "" } },
        { "length not a multiple of a record",
          header(2) + std::string(100, 'B'),
          { std::string(60, 'A') } },
        { "negative count",
          header(-5) + std::string(RECORD_LENGTH, 'x'),
          { std::string(60, 'w') } },
        { "count far beyond the file", header(32767), std::vector<std::string>(32766) },
        { "garbage in every field", garbage, {} },
    };
    for (const auto &c : cases) {
        TestSession t;
        const std::string path = t.root() + "Bad.dvk";
        writeFileBytes(path, c.bytes);
        openPath(t, path);
        EXPECT_EQ(t.library.paths().fileTitle, "Bad.dvk") << c.what;
        EXPECT_TRUE(readFileBytes(path) == c.bytes) << c.what;
        if (std::string(c.what) != "garbage in every field")
            EXPECT_EQ(t.session.navigator.noteList, c.notes) << c.what;
        else
            EXPECT_EQ(t.session.navigator.noteList.size(), 2u);
    }
}

TEST(BadInput, AnEmptyFileGetsItsHeaderAndOneBlankNote)
{
    TestSession t;
    const std::string path = t.root() + "Empty.dvk";
    writeFileBytes(path, "");
    openPath(t, path);
    EXPECT_EQ(readFileBytes(path), header(2));
    EXPECT_EQ(t.session.navigator.noteList, std::vector<std::string> { "" });
    EXPECT_EQ(t.session.frame.recordsPanel, " 1 Records");
}

// A header count beyond the file names blank notes the file does not hold: a delete moves
// the records the file holds down and leaves the file no longer than it was, by the journal
// and by writing the file anew alike.
TEST(BadInput, ADeleteUnderACountBeyondTheFileMovesOnlyTheRecordsItHolds)
{
    for (const int held : { 3, 300 }) {
        TestSession t;
        const std::string path = t.root() + "Far.dvk";
        std::vector<NoteSpec> notes;
        for (int k = 0; k < held; ++k)
            notes.push_back({ "Note " + std::to_string(k), "body" });
        writeLibraryFile(path, notes);
        std::string bytes = readFileBytes(path);
        writeInt16(bytes.data(), 2000);
        writeFileBytes(path, bytes);
        openPath(t, path);
        const auto &list = t.session.navigator.noteList;
        t.session.navigator.selectNote(
            int(std::find(list.begin(), list.end(), "Note 0") - list.begin()));
        ASSERT_EQ(t.session.editor.titleText, "Note 0") << held;
        ASSERT_TRUE(deleteNote(t.ctx)) << held;
        const std::string after = readFileBytes(path);
        EXPECT_EQ(after.size(), bytes.size()) << held;
        EXPECT_EQ(readInt16(after.data()), 1999) << held;
        EXPECT_EQ(storedTitle(path, 2), "Note 1") << held;
        EXPECT_EQ(storedTitle(path, held), "Note " + std::to_string(held - 1)) << held;
        // The last record the file holds took the blank that followed it.
        EXPECT_EQ(after.substr(after.size() - RECORD_LENGTH), std::string(RECORD_LENGTH, '\0'))
            << held;
    }
}
