// A note of another library copied into the open one, on the model alone.
#include "exchange/AddFromSource.h"
#include "exchange/SourceLibrary.h"

#include "Libraries.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;
namespace fs = std::filesystem;

namespace {

// Opens a target library with Kept and Zoo, and loads a source with Pear, whose folder field names
// a folder holding one file, and Apple, which has none.
class AddFromSource : public ::testing::Test
{
protected:
    void SetUp() override
    {
        target = openModel(writeLibrary(dir.path(), "Open", { { "Kept", "note" }, { "Zoo" } }));
        const std::string path = writeLibrary(
            dir.path(), "Source",
            { { "Pear", "green", "Fruit", "0101202412" }, { "Apple", "red", "Fruit" } });
        // The source's note folder is made by hand with one known file, so the copy can be
        // compared byte for byte.
        fs::create_directories(dir / "Source Library/0101202412");
        writeFileBytes(dir / "Source Library/0101202412/pear.txt", "seeds");
        openSource(source, path);
        loadSource(source); // Apple, Pear
    }

    // Reads a record through a separate read-only handle on the target's file, so the test sees
    // what was written to disk and not the model's copy.
    NoteRecord stored(int number) const
    {
        return LibraryFile(target.paths().file, LibraryFile::Mode::ReadOnly).readRecord(number);
    }

    TempDir dir;
    Library target;
    SourceLibrary source;
};

} // namespace

TEST_F(AddFromSource, AppendsTheNoteAtItsTitlePlaceWithTheNewRecordNumber)
{
    // Index 2 is Pear because the loaded source lists its notes by title; the category passed here
    // replaces the one the source note had.
    const AppendedNote added = addNoteFromSource(target, source, 2, "Work").added; // Pear
    ASSERT_FALSE(added.failure);
    EXPECT_EQ(added.record, 4);
    EXPECT_EQ(added.change.kind, RowChange::Kind::Inserted);
    EXPECT_EQ(added.change.to, 2); // Kept, Pear, Zoo
    EXPECT_EQ(target.table()[1].title, "Pear");
    const NoteRecord record = stored(4);
    EXPECT_EQ(record.number, 4) << "the record's own number field, not the source's";
    EXPECT_EQ(loadText(record.title, FieldKind::Shifted), "Pear");
    EXPECT_EQ(loadText(record.body, FieldKind::Shifted), "green");
    EXPECT_EQ(loadText(record.category, FieldKind::Shifted), "Work");
    EXPECT_EQ(storedHeaderCount(target.paths().file), 4);
}

// Adding the same note twice copies its folder twice, and the second copy takes a -2 suffix
// because the first name is already taken.
TEST_F(AddFromSource, CopiesTheFolderUnderAFreeName)
{
    ASSERT_FALSE(addNoteFromSource(target, source, 2, "").added.failure);
    ASSERT_FALSE(addNoteFromSource(target, source, 2, "").added.failure);
    EXPECT_EQ(loadText(stored(4).folderName, FieldKind::Plain), "0101202412");
    EXPECT_EQ(loadText(stored(5).folderName, FieldKind::Plain), "0101202412-2");
    for (const char *folder : { "0101202412", "0101202412-2" })
        EXPECT_EQ(readFileBytes(target.paths().folder + folder + "/pear.txt"), "seeds") << folder;
    EXPECT_EQ(stored(3).folderFlag, 0); // Apple came without one
}

// A read-write handle held open elsewhere makes the add fail before any change: the file bytes
// stay the same and no folder is copied.
TEST_F(AddFromSource, ALibraryHeldElsewhereRefusesAndCopiesNothing)
{
    LibraryFile held(target.paths().file, LibraryFile::Mode::ReadWrite);
    const std::string before = readFileBytes(target.paths().file);
    const AppendedNote added = addNoteFromSource(target, source, 2, "").added;
    ASSERT_TRUE(added.failure);
    EXPECT_EQ(added.failure->text, "The library is in use by another program.");
    EXPECT_EQ(readFileBytes(target.paths().file), before);
    EXPECT_FALSE(fs::exists(target.paths().folder + "0101202412"));
}
