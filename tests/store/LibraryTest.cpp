// The open library's rules on the model alone: where a saved, added or deleted note's row
// goes, and that the table then is what a load of the file gives.
#include "store/Library.h"

#include "Libraries.h"
#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/StoredText.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

using Rows = std::vector<std::string>; // "title:record" in table order

Rows rowsOf(const Library &library)
{
    Rows rows;
    for (const RecordRow &row : library.table())
        rows.push_back(row.title.str() + ":" + std::to_string(row.recordNumber));
    return rows;
}

class LibraryModel : public ::testing::Test
{
protected:
    void open(const std::vector<NoteSpec> &notes)
    {
        path = writeLibrary(dir.path(), "Lib", notes);
        library = openModel(path);
    }
    // The rows a fresh load of the file gives.
    Rows loadedRows() const { return rowsOf(openModel(path)); }

    TempDir dir;
    std::string path;
    Library library;
};

// Equal titles stand where the load's sort puts them, whichever note was saved last.
TEST_F(LibraryModel, ASavedTitleMovesItsRowWhereALoadWouldPutIt)
{
    const struct
    {
        const char *name;
        int record;
        const char *title;
        RowChange::Kind kind;
    } cases[] = {
        { "down", 2, "Pear", RowChange::Kind::Moved },
        { "up", 6, "Apple", RowChange::Kind::Moved },
        { "among equals", 6, "Same", RowChange::Kind::None }, // the load puts it first of them
        // Without Kiwi before them, the load's sort orders the equal titles otherwise: the
        // list is shown afresh.
        { "to the end", 2, "zzz", RowChange::Kind::Reordered },
        { "in place", 5, "Same", RowChange::Kind::None },
    };
    for (const auto &c : cases) {
        open({ { "Kiwi" }, { "Same" }, { "Same" }, { "Same" }, { "Melon" }, { "Same" } });
        const int from = library.rowOf(c.record);
        const SavedNote saved = library.saveNote({ c.record, c.title, "body", true });
        ASSERT_FALSE(saved.failure) << c.name;
        EXPECT_EQ(saved.record, c.record) << c.name;
        EXPECT_EQ(saved.row.kind, c.kind) << c.name;
        EXPECT_EQ(saved.row.from, from) << c.name;
        EXPECT_EQ(saved.row.to, library.rowOf(c.record)) << c.name;
        EXPECT_EQ(rowsOf(library), loadedRows()) << c.name;
        EXPECT_EQ(storedTitle(path, c.record), c.title) << c.name;
    }
}

TEST_F(LibraryModel, AnAddedNoteStandsLastUntilItsFirstSavePlacesIt)
{
    open({ { "Pear" }, { "Apple" } });
    const AddedNote added = library.addNote("Work");
    ASSERT_FALSE(added.failure);
    EXPECT_EQ(added.record, 4);
    EXPECT_EQ(added.row, 3);
    EXPECT_EQ(rowsOf(library), (Rows { "Apple:3", "Pear:2", ":4" }));
    EXPECT_EQ(storedHeaderCount(path), 3) << "nothing is written before the save";

    const SavedNote saved = library.saveNote({ 4, "Avocado", "green", true });
    ASSERT_FALSE(saved.failure);
    EXPECT_EQ(saved.row.kind, RowChange::Kind::Moved);
    EXPECT_EQ(saved.row.from, 3);
    EXPECT_EQ(saved.row.to, 2);
    EXPECT_EQ(library.newNoteRecord(), 0);
    EXPECT_EQ(rowsOf(library), loadedRows());
    EXPECT_EQ(storedCategory(path, 4), "Work");
}

TEST_F(LibraryModel, ADeleteRemovesItsRowAndRenumbersTheLaterRecords)
{
    open({ { "Pear" }, { "Apple" }, { "Kiwi" } });
    const DeletedNote deleted = library.deleteNote(3); // Apple, row 1
    ASSERT_FALSE(deleted.failure);
    EXPECT_EQ(deleted.change.kind, RowChange::Kind::Removed);
    EXPECT_EQ(deleted.change.from, 1);
    EXPECT_EQ(rowsOf(library), (Rows { "Kiwi:3", "Pear:2" }));
    EXPECT_EQ(rowsOf(library), loadedRows());
    EXPECT_EQ(library.lastRecordNumber(), 3);
}

TEST_F(LibraryModel, AWriteToALibraryChangedElsewhereReadsItAgainFirst)
{
    open({ { "Pear" }, { "Apple" } });
    Library other = openModel(path);
    ASSERT_FALSE(other.deleteNote(2).failure); // Pear; Apple is record 2 now
    const SavedNote saved = library.saveNote({ 3, "Apricot", "", true });
    ASSERT_FALSE(saved.failure);
    EXPECT_EQ(saved.record, 2);
    EXPECT_EQ(saved.row.kind, RowChange::Kind::Reordered);
    EXPECT_EQ(rowsOf(library), (Rows { "Apricot:2" }));
    EXPECT_EQ(storedHeaderCount(path), 2);
}

TEST_F(LibraryModel, AFailedSaveSaysWhyAndChangesNothing)
{
    open({ { "Pear" } });
    const std::string before = readFileBytes(path);
    LibraryFile held(path, LibraryFile::Mode::ReadWrite);
    const SavedNote saved = library.saveNote({ 2, "Plum", "", true });
    ASSERT_TRUE(saved.failure);
    EXPECT_EQ(saved.failure->text, "The library is in use by another program.");
    EXPECT_EQ(rowsOf(library), (Rows { "Pear:2" }));
    EXPECT_EQ(readFileBytes(path), before);
}

// Windows-1252 text, given as UTF-8 as the windows and the command line give it, is stored
// as it always was: each byte one code up, nothing else in the field but the padding. A
// retitled note with references lands where a load puts it.
TEST_F(LibraryModel, Windows1252TextIsStoredByteForByteAsBefore)
{
    open({ { "Kiwi" }, { "Melon" } });
    std::string cp1252;
    for (int c = 0x21; c < 0xFF; ++c)
        cp1252 += char(c);
    const std::string title = cp1252.substr(0xC0 - 0x21, 60);
    ASSERT_FALSE(library
                     .saveNote({ 2, utf8ToStored(cp1252ToUtf8(title)),
                                 utf8ToStored(cp1252ToUtf8(cp1252)), true })
                     .failure);
    std::string shifted;
    for (const char c : cp1252)
        shifted += char(c + 1);
    const std::string bytes = readFileBytes(path).substr(RECORD_LENGTH, RECORD_LENGTH);
    EXPECT_EQ(bytes.substr(OFFSET_TITLE, TITLE_WIDTH), shifted.substr(0xC0 - 0x21, 60));
    EXPECT_EQ(bytes.substr(OFFSET_BODY, BODY_WIDTH),
              shifted + std::string(BODY_WIDTH - shifted.size(), ' '));

    ASSERT_FALSE(library.saveNote({ 3, "&#26085;", "", true }).failure);
    EXPECT_EQ(rowsOf(library), (Rows { title + ":2", "&#26085;:3" }));
    EXPECT_EQ(rowsOf(library), loadedRows());
}

TEST(LibraryCreate, ANewLibraryIsAFileAFolderACategoryListAndOneNote)
{
    TempDir dir;
    Library library(LibraryPaths::named(dir.path(), "Fresh"));
    library.create();
    EXPECT_EQ(storedHeaderCount(dir / "Fresh.dvk"), 2);
    EXPECT_EQ(readFileBytes(dir / "Fresh Library/category.log").substr(0, 11), "Bmm!Sfdpset");
    EXPECT_EQ(rowsOf(library), (Rows { "Enter Subject Title:2" }));
}

} // namespace
} // namespace kestrane::test
