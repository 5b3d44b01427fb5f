#include "Libraries.h"
#include "formats/LibraryFile.h"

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

std::vector<std::string> titlesOf(const Library &library)
{
    std::vector<std::string> titles;
    for (const RecordRow &row : library.table())
        titles.push_back(row.title.str());
    return titles;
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
        TempDir dir;
        const std::string path = dir / "Bad.dvk";
        writeFileBytes(path, c.bytes);
        const Library library = openModel(path);
        EXPECT_TRUE(readFileBytes(path) == c.bytes) << c.what;
        if (std::string(c.what) != "garbage in every field")
            EXPECT_EQ(titlesOf(library), c.notes) << c.what;
        else
            EXPECT_EQ(library.table().size(), 2u);
    }
}

TEST(BadInput, AnEmptyFileGetsItsHeaderAndOneBlankNote)
{
    TempDir dir;
    const std::string path = dir / "Empty.dvk";
    writeFileBytes(path, "");
    const Library library = openModel(path);
    EXPECT_EQ(readFileBytes(path), header(2));
    EXPECT_EQ(titlesOf(library), std::vector<std::string> { "" });
    EXPECT_EQ(library.lastRecordNumber(), 2);
}

// A header count beyond the file names blank notes the file does not hold: a delete moves
// the records the file holds down and leaves the file no longer than it was, by the journal
// and by writing the file anew alike.
TEST(BadInput, ADeleteUnderACountBeyondTheFileMovesOnlyTheRecordsItHolds)
{
    for (const int held : { 3, 300 }) {
        TempDir dir;
        const std::string path = dir / "Far.dvk";
        std::vector<NoteSpec> notes;
        for (int k = 0; k < held; ++k)
            notes.push_back({ "Note " + std::to_string(k), "body" });
        writeLibraryFile(path, notes);
        std::string bytes = readFileBytes(path);
        writeInt16(bytes.data(), 2000);
        writeFileBytes(path, bytes);
        Library library = openModel(path);
        ASSERT_EQ(recordTitled(library, "Note 0"), 2) << held;
        ASSERT_FALSE(library.deleteNote(2).failure) << held;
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

// The check that refuses a file which cannot be a library never refuses one the store
// wrote: a new library, an empty file given its header, saves, deletes (journalled, and
// a long one written anew) and a copy.
TEST(BadInput, EveryFileTheStoreWritesIsALibrary)
{
    TempDir dir;
    const auto isLibrary = [](const std::string &path) {
        return LibraryFile(path, LibraryFile::Mode::ReadOnly).isLibrary();
    };
    const std::string path = dir / "Written.dvk";
    Library library(LibraryPaths::ofFile(path));
    library.create();
    EXPECT_TRUE(isLibrary(path)) << "new";
    const AddedNote added = library.addNote("");
    ASSERT_FALSE(library.saveNote({ added.record, "Second", "text", true }).failure);
    EXPECT_TRUE(isLibrary(path)) << "saved";
    ASSERT_FALSE(library.deleteNote(2).failure);
    EXPECT_TRUE(isLibrary(path)) << "deleted";
    library.copyTo(LibraryPaths::ofFile(dir / "Copy.dvk"));
    EXPECT_TRUE(isLibrary(dir / "Copy.dvk")) << "copied";

    writeFileBytes(dir / "Empty.dvk", "");
    openModel(dir / "Empty.dvk");
    EXPECT_EQ(readFileBytes(dir / "Empty.dvk").size(), size_t(RECORD_LENGTH));
    EXPECT_TRUE(isLibrary(dir / "Empty.dvk")) << "empty file opened";

    std::vector<NoteSpec> notes(300, NoteSpec { "Note", "body" });
    writeLibraryFile(dir / "Long.dvk", notes);
    ASSERT_FALSE(openModel(dir / "Long.dvk").deleteNote(2).failure);
    EXPECT_TRUE(isLibrary(dir / "Long.dvk")) << "long delete";
}
