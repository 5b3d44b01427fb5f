/*
 * Category edits are checked in the category file's bytes and in the library's notes and table.
 * The category file holds fixed records of 35 bytes: a space-padded name field and a 16-bit number
 * after it. In record one that number counts the records, header included. Each test builds a
 * library through OpenedLibrary, calls addCategory, deleteCategory or renameCategory, then reads
 * the files back.
 */
#include "categories/CategoryEdits.h"

#include "Libraries.h"
#include "MemoryManagerView.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

// A library written for a test and opened as the program opens it.
struct OpenedLibrary
{
    // The categories are appended straight to the category file after the library has been opened.
    explicit OpenedLibrary(const std::vector<NoteSpec> &notes,
                           const std::vector<std::string> &categories = {})
        : path(writeLibrary(dir.path(), "Lib", notes))
        , library(openModel(path))
    {
        for (const std::string &name : categories)
            addCategory(library.paths().categoryFile, name);
    }
    std::string categoryBytes() const { return readFileBytes(library.paths().categoryFile); }
    Names categories() const { return readCategoryNames(library.paths().categoryFile); }

    // Members initialize in declaration order, so the directory exists before writeLibrary uses it
    // and path is set before openModel reads it.
    TempDir dir;
    std::string path;
    Library library;
};

// A new library's category file is record one only: a fixed title padded to 30 bytes and a count
// of 1. Two adds give 105 bytes and a count of 3. An added record's number is 0, and a
// 45-character name is cut to 30.
TEST(CategoryStore, AddAppendsRecordsAndCountsThemInRecordOne)
{
    OpenedLibrary l({});
    std::string bytes = l.categoryBytes();
    ASSERT_EQ(bytes.size(), 35u);
    EXPECT_EQ(bytes.substr(0, 30), "Bmm!Sfdpset" + std::string(19, ' '));
    EXPECT_EQ(readInt16(bytes.data() + 30), 1);

    const std::string &path = l.library.paths().categoryFile;
    EXPECT_EQ(addCategory(path, "Work").outcome, CategoryEdit::Written);
    EXPECT_EQ(addCategory(path, std::string(45, 'x')).outcome, CategoryEdit::Written);
    bytes = l.categoryBytes();
    ASSERT_EQ(bytes.size(), 3u * 35);
    EXPECT_EQ(readInt16(bytes.data() + 30), 3);
    EXPECT_EQ(bytes.substr(35, 30), "Xpsl" + std::string(26, ' '));
    EXPECT_EQ(readInt16(bytes.data() + 35 + 30), 0);
    const auto nodes = categoryTreeNodes(categoryNamesOr(path));
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1].key, "r1-2");
    EXPECT_EQ(nodes[1].text, "Work");
    EXPECT_EQ(nodes[2].text, std::string(30, 'x'));
}

// Deleting position 2 of B, C, D moves C and D up and sets the count to 3. The fourth record's
// name then reads as zero bytes. A position that does not hold the named category, or position 1,
// leaves every byte alone.
TEST(CategoryStore, DeleteMovesTheLaterCategoriesUp)
{
    OpenedLibrary l({}, { "B", "C", "D" });
    EXPECT_EQ(deleteCategory(l.library, {}, 2, "B").list.outcome, CategoryEdit::Written);
    EXPECT_EQ(l.categories(), (Names { "All Records", "C", "D" }));
    const std::string bytes = l.categoryBytes();
    ASSERT_EQ(bytes.size(), 4u * 35); // the file never shrinks
    EXPECT_EQ(readInt16(bytes.data() + 30), 3);
    EXPECT_EQ(bytes.substr(3 * 35, 30), std::string(30, '\0')); // read past the old end

    EXPECT_EQ(deleteCategory(l.library, {}, 4, "B").list.outcome, CategoryEdit::Unchanged);
    EXPECT_EQ(deleteCategory(l.library, {}, 1, "All Records").list.outcome,
              CategoryEdit::Unchanged);
    EXPECT_EQ(l.categoryBytes(), bytes);
}

// Only notes whose category is exactly "C" are cleared, so "c" and "Cx" stay. The cleared field is
// stored as spaces but read back as "". Rows are matched by record number because the table sorts
// by title.
TEST(CategoryStore, DeleteClearsExactlyTheNotesOfTheCategory)
{
    // The table sorts them Alpha(3), Beta(5), Mid(4), Zeta(2): not the order of the file.
    OpenedLibrary l(
        { { "Zeta", "", "C" }, { "Alpha", "", "C" }, { "Mid", "", "c" }, { "Beta", "", "Cx" } },
        { "B", "C", "D" });
    const std::string &library = l.path;
    EXPECT_TRUE(deleteCategory(l.library, {}, 3, "C").done());

    EXPECT_EQ(l.categories(), (Names { "All Records", "B", "D" }));
    const Names expected = { "", "", "c", "Cx" }; // records 2 to 5
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(storedCategory(library, n), expected[size_t(n - 2)]) << n;
    // Record 2 starts at byte 12400, its category field 12062 bytes into it.
    EXPECT_EQ(readFileBytes(library).substr(12400 + 12062, 60), std::string(60, ' '));
    for (const RecordRow &row : l.library.table())
        EXPECT_EQ(row.category, expected[size_t(row.recordNumber - 2)]) << row.title;
}

// Surrounding spaces are trimmed. The list entry moves to the end, cut to 30 characters, while the
// notes keep all 45. "b" differs in case and is left alone.
TEST(CategoryStore, RenameMovesTheCategoryToTheEndAndRewritesItsNotes)
{
    OpenedLibrary l(
        { { "One", "", "B" }, { "Two", "", "b" }, { "Three", "", "B" }, { "Four", "", "" } },
        { "B", "C" });
    const std::string longName(45, 'n');
    EXPECT_TRUE(renameCategory(l.library, {}, 2, "B", "  " + longName + " ").done());

    EXPECT_EQ(l.categories(), (Names { "All Records", "C", std::string(30, 'n') }));
    const Names expected = { longName, "b", longName, "" };
    for (int n = 2; n <= 5; ++n)
        EXPECT_EQ(storedCategory(l.path, n), expected[size_t(n - 2)]) << n;
    for (const RecordRow &row : l.library.table()) // the rows follow the file
        EXPECT_EQ(row.category, expected[size_t(row.recordNumber - 2)]) << row.title;
}

TEST(CategoryStore, DeleteAndRenameWithoutNotesChangeOnlyTheCategoryFile)
{
    OpenedLibrary l({}, { "B", "C" });
    const std::string library = readFileBytes(l.path);
    EXPECT_TRUE(renameCategory(l.library, {}, 2, "B", "X").done());
    EXPECT_TRUE(deleteCategory(l.library, {}, 2, "C").done());
    EXPECT_EQ(l.categories(), (Names { "All Records", "X" }));
    EXPECT_EQ(readFileBytes(l.path), library);
}

// The file is padded to MAX_CATEGORIES records and the count set to match. Adding then fails with
// a message and writes nothing.
TEST(CategoryCount, AFullCategoryListRefusesOneMore)
{
    OpenedLibrary l({ NoteSpec { "A", "one" } });
    const std::string &path = l.library.paths().categoryFile;
    std::string bytes = readFileBytes(path);
    bytes.resize(size_t(MAX_CATEGORIES) * CATEGORY_RECORD_LENGTH, ' ');
    writeInt16(bytes.data() + CATEGORY_NAME_WIDTH, MAX_CATEGORIES);
    writeFileBytes(path, bytes);
    const CategoryListEdit added = addCategory(path, "One more");
    EXPECT_EQ(added.outcome, CategoryEdit::Unchanged);
    ASSERT_TRUE(added.failure);
    EXPECT_EQ(added.failure->text, "This library cannot hold more categories.");
    EXPECT_EQ(readFileBytes(path), bytes);
}

// The count says full, but the file holds two records. The add still succeeds and appends a third,
// so the file's length, not the count, decides where a new record goes.
TEST(CategoryCount, ACountBeyondTheFileAddsAfterTheRecordsItHolds)
{
    OpenedLibrary l({}, { "B" });
    const std::string &path = l.library.paths().categoryFile;
    std::string bytes = readFileBytes(path);
    writeInt16(bytes.data() + CATEGORY_NAME_WIDTH, MAX_CATEGORIES);
    writeFileBytes(path, bytes);
    EXPECT_EQ(addCategory(path, "C").outcome, CategoryEdit::Written);
    EXPECT_EQ(l.categories(), (Names { "All Records", "B", "C" }));
    EXPECT_EQ(readFileBytes(path).size(), 3u * CATEGORY_RECORD_LENGTH);
}

} // namespace
} // namespace kestrane::test
