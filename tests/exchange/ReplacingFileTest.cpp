// A file written whole: nothing of it is in its folder until it is put in place, so a
// write that is killed or fails leaves the folder as it was.
#include "exchange/ReplacingFile.h"

#include "Files.h"
#include "formats/StoreError.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kestrane;
using namespace kestrane::test;
namespace fs = std::filesystem;

namespace {

// Names are sorted, so comparisons do not depend on directory order.
std::vector<std::string> entriesOf(const std::string &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplacingFile, NothingIsInTheFolderUntilTheFileIsPutInPlace)
{
    TempDir dir;
    writeFileBytes(dir / "kept.txt", "old");
    {
        // Refuse makes commit fail if the name already exists; here it does not exist yet.
        ReplacingFile file(dir / "new.txt", ReplacingFile::Existing::Refuse);
        file.write("abc");
        file.write("def");
        // As a killed export leaves it.
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string> { "kept.txt" });
        file.commit();
    }
    EXPECT_EQ(readFileBytes(dir / "new.txt"), "abcdef");
    {
        // Destroyed without commit, so neither the file nor anything written for it remains.
        ReplacingFile dropped(dir / "other.txt", ReplacingFile::Existing::Replace);
        dropped.write("never");
    }
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string> { "kept.txt", "new.txt" }));
}

TEST(ReplacingFile, AnExistingFileIsReplacedWithItsModeOrRefusedAsItWas)
{
    TempDir dir;
    writeFileBytes(dir / "kept.txt", "old");
    ::chmod((dir / "kept.txt").c_str(), 0640);
    ReplacingFile refused(dir / "kept.txt", ReplacingFile::Existing::Refuse);
    refused.write("new");
    // The refused commit throws and the old content stays.
    EXPECT_THROW(refused.commit(), StoreError);
    EXPECT_EQ(readFileBytes(dir / "kept.txt"), "old");

    ReplacingFile replacing(dir / "kept.txt", ReplacingFile::Existing::Replace);
    replacing.write("header and more");
    // overwrite patches bytes already written, here the first six, before the file is put in
    // place.
    replacing.overwrite(0, "HEADER");
    replacing.commit();
    EXPECT_EQ(readFileBytes(dir / "kept.txt"), "HEADER and more");
    EXPECT_EQ(fs::status(dir / "kept.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string> { "kept.txt" });
}

} // namespace
