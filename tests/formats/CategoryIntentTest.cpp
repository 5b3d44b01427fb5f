/*
 * Tests the category-intent file kept beside a library as a dot file named after it, which records
 * a pending rename, delete or assignment. writeCategoryIntent stores one intent tagged with an
 * inode; readCategoryIntent gives it back only when the file is whole and the inode matches, and
 * gives nullopt otherwise. removeCategoryIntent clears the file, and categoryIntentLeft reports
 * whether one is still there.
 */
#include "formats/CategoryIntent.h"

#include "Files.h"
#include "formats/StoreError.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;

namespace {

// Any fixed number works, as long as reads pass the same one used for the write.
constexpr ino_t kInode = 4711;

CategoryIntent renameIntent()
{
    CategoryIntent intent;
    intent.kind = CategoryIntent::Kind::Rename;
    intent.oldName = "Desk";
    intent.position = 3;
    intent.listed = 2;
    intent.newName = "Caf\xE9 Work";
    return intent;
}

} // namespace

TEST(CategoryIntentFile, HoldsEachChangeBesideTheLibrary)
{
    TempDir dir;
    const std::string library = dir / "L.dvk";
    CategoryIntent deleted;
    deleted.kind = CategoryIntent::Kind::Delete;
    deleted.oldName = "Old";
    deleted.position = 2;
    deleted.listed = 1;
    CategoryIntent assigned;
    assigned.kind = CategoryIntent::Kind::Assign;
    // A repeated note number and an empty category must come back exactly as given, in order.
    assigned.assignments = { { 2, "Home" }, { 801, "" }, { 2, "Work" } };
    for (const CategoryIntent &intent : { renameIntent(), deleted, assigned }) {
        writeCategoryIntent(library, intent, kInode);
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / ".L.dvk-categories"));
        EXPECT_EQ(readCategoryIntent(library, kInode), intent);
    }
    removeCategoryIntent(library);
    EXPECT_FALSE(categoryIntentLeft(library));
    EXPECT_EQ(readCategoryIntent(library, kInode), std::nullopt);
}

// A kill while the intent was written leaves any prefix of it; nothing had changed yet.
TEST(CategoryIntentFile, ATornDamagedOrForeignIntentIsIgnored)
{
    TempDir dir;
    const std::string library = dir / "L.dvk";
    const std::string path = dir / ".L.dvk-categories";
    writeCategoryIntent(library, renameIntent(), kInode);
    const std::string whole = readFileBytes(path);
    // Every proper prefix, the empty one included, must read as no intent.
    for (size_t size = 0; size < whole.size(); ++size) {
        writeFileBytes(path, whole.substr(0, size));
        EXPECT_EQ(readCategoryIntent(library, kInode), std::nullopt) << size << " bytes";
    }
    std::string damaged = whole;
    // Flipping one bit in the middle must be caught, not read as a different intent.
    damaged[whole.size() / 2] ^= 0x20;
    writeFileBytes(path, damaged);
    EXPECT_EQ(readCategoryIntent(library, kInode), std::nullopt);
    writeFileBytes(path, whole);
    EXPECT_EQ(readCategoryIntent(library, kInode + 1), std::nullopt); // another library file
    EXPECT_EQ(readCategoryIntent(library, kInode), renameIntent());
}

TEST(CategoryIntentFile, ASymbolicLinkThereIsNeverFollowed)
{
    TempDir dir;
    TempDir elsewhere;
    const std::string library = dir / "L.dvk";
    const std::string target = elsewhere / "precious";
    writeFileBytes(target, "keep me");
    std::filesystem::create_symlink(target, dir / ".L.dvk-categories");

    // Writing through the link throws StoreError; categoryIntentLeft still sees the link and
    // remove clears it, while the link's target stays unchanged.
    EXPECT_THROW(writeCategoryIntent(library, renameIntent(), kInode), StoreError);
    EXPECT_TRUE(categoryIntentLeft(library));
    EXPECT_EQ(readCategoryIntent(library, kInode), std::nullopt);
    removeCategoryIntent(library);
    EXPECT_FALSE(categoryIntentLeft(library));
    EXPECT_EQ(readFileBytes(target), "keep me");
}
