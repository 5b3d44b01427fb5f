// Symbolic links inside a library's folder are never followed: nothing outside the library
// is created, written or deleted through them. A library file or folder that is itself a
// link (a library kept on another disk) stays allowed.
#include "CliRun.h"
#include "Files.h"
#include "attachments/AttachmentFolder.h"
#include "formats/LibraryFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

using test::cli;
using test::CliRun;

// Every file below a folder with its bytes, links as "-> target".
std::map<std::string, std::string> contentsOf(const fs::path &folder)
{
    // recursive_directory_iterator does not descend into directory links by default, and links are
    // recorded as their target, not their content. Snapshots taken before and after a command
    // therefore show any file created, changed or removed outside.
    std::map<std::string, std::string> contents;
    for (const auto &entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_symlink())
            contents[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            contents[name] = test::readFileBytes(entry.path());
    }
    return contents;
}

// Fixture: record 3, "Coast", with map.txt attached, and a folder outside the library holding
// keep.txt and an empty Links.log, where writes through a link would land.
class LinksInLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(cli({ "new", dir / "Trips" }).status, 0);
        ASSERT_EQ(cli({ "add", library, "Coast" }).out, "3\n");
        test::writeFileBytes(dir / "map.txt", "map");
        ASSERT_EQ(cli({ "attach", library, "3", dir / "map.txt" }).status, 0);
        fs::create_directories(outside);
        test::writeFileBytes(outside / "keep.txt", "keep");
        test::writeFileBytes(outside / "Links.log", "");
    }

    // The attachment folder record 3 names.
    std::string noteFolder() const
    {
        // Reads record 3 straight from the library file, read-only, to get its attachment folder's
        // name.
        LibraryFile file(library, LibraryFile::Mode::ReadOnly);
        return dir / ("Trips Library/" + loadText(file.readRecord(3).folderName, FieldKind::Plain));
    }

    test::TempDir dir;
    std::string library = dir / "Trips.dvk";
    fs::path outside = dir / "outside";
};

// The note's folder is replaced by a link to the outside folder. Detaching keep.txt would delete a
// real file there if the link were followed.
TEST_F(LinksInLibrary, AnAttachmentFolderThatIsALinkIsRefusedByEveryCommand)
{
    const std::string folder = noteFolder();
    fs::remove_all(folder);
    fs::create_directory_symlink(outside, folder);
    const auto before = contentsOf(outside);
    const std::vector<std::vector<std::string>> commands = {
        { "detach", library, "3", "keep.txt" },
        { "attach", library, "3", dir / "map.txt" },
        { "link", library, "3", "www.example.com" },
        { "unlink", library, "3", "1" },
        { "attachments", library, "3" },
    };
    // Every command, reading ones included, fails with status 1 and the FOLDER_IS_LINK message.
    for (const auto &command : commands)
        test::expectFailure(cli(command), 1, FOLDER_IS_LINK);
    EXPECT_EQ(contentsOf(outside), before);
    EXPECT_EQ(cli({ "search", library, "keep.txt" }).out, "") << "a link is not searched through";
}

TEST_F(LinksInLibrary, ALinkInARealFolderIsListedAndDetachRemovesOnlyTheLink)
{
    const std::string folder = noteFolder();
    fs::create_symlink(outside / "keep.txt", folder + "/keep.txt");
    // A file link inside a real note folder is listed like any file.
    EXPECT_EQ(cli({ "attachments", library, "3" }).out, "file\tkeep.txt\nfile\tmap.txt\n");

    const CliRun detach = cli({ "detach", library, "3", "keep.txt" });
    EXPECT_EQ(detach.status, 0) << detach.err;
    // Detach removes only the link, and its target keeps its bytes.
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder + "/keep.txt")));
    EXPECT_EQ(test::readFileBytes(outside / "keep.txt"), "keep");
}

TEST_F(LinksInLibrary, AFileOfTheLibraryThatIsALinkIsNeverWrittenThrough)
{
    // Each link stands where the program writes a file of its own; the command fails
    // rather than write outside.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        { noteFolder() + "/Links.log", { "link", library, "3", "www.example.com" } },
        { noteFolder() + "/.map.txt.partial",
          { "attach", library, "3", dir / "map.txt", "--replace" } },
        { dir / "Trips Library/category.log", { "category", "add", library, "Desk" } },
        { dir / "Trips Library/.category.log-journal", { "category", "add", library, "Desk" } },
        { dir / ".Trips.dvk-journal", { "add", library, "Beach" } },
    };
    // Any real file is removed first (Links.log, for one), then a link to keep.txt takes its
    // place. Only the outside snapshot is checked, not the command's status. The link is removed
    // again so the next case starts clean.
    for (const auto &[place, command] : cases) {
        fs::remove(place);
        fs::create_symlink(outside / "keep.txt", place);
        const auto before = contentsOf(outside);
        cli(command);
        EXPECT_EQ(contentsOf(outside), before) << place;
        fs::remove(place);
    }
}

TEST_F(LinksInLibrary, ALibraryFileAndFolderThatAreLinksStayAllowed)
{
    fs::create_directories(dir / "disk");
    // The library file and folder are moved to "disk" and linked back under their old names, as
    // for a library kept on another disk.
    fs::rename(library, dir / "disk/Trips.dvk");
    fs::rename(dir / "Trips Library", dir / "disk/Trips Library");
    fs::create_symlink(dir / "disk/Trips.dvk", library);
    fs::create_directory_symlink(dir / "disk/Trips Library", dir / "Trips Library");

    EXPECT_EQ(cli({ "add", library, "Beach" }).out, "4\n");
    test::writeFileBytes(dir / "tide.txt", "tide");
    const CliRun attach = cli({ "attach", library, "3", dir / "tide.txt" });
    EXPECT_EQ(attach.status, 0) << attach.err;
    EXPECT_EQ(cli({ "attachments", library, "3" }).out, "file\tmap.txt\nfile\ttide.txt\n");
    EXPECT_TRUE(fs::is_symlink(library)) << "the link itself stays, the file behind it written";
    // Listing the real file shows Beach, newest first, so the add wrote through the file link.
    EXPECT_EQ(cli({ "list", dir / "disk/Trips.dvk" }).out,
              "4\tBeach\n3\tCoast\n2\tEnter Subject Title\n");
}

TEST_F(LinksInLibrary, MergeLeavesOutTheLinksOfTheSourceAndSaysWhich)
{
    const std::string folder = noteFolder();
    fs::create_symlink(outside / "keep.txt", folder + "/shadow.txt");
    ASSERT_EQ(cli({ "new", dir / "Desk" }).status, 0);
    // Merging record 3 into a new library gives record 3 there and exits 0. The symlinked file is
    // left out and named on stderr; only map.txt is copied.
    const CliRun merge = cli({ "merge", dir / "Desk.dvk", library, "3" });
    EXPECT_EQ(merge.status, 0);
    EXPECT_EQ(merge.out, "3\n");
    EXPECT_EQ(merge.err, "kestrane-cli: Left out, because they are links: shadow.txt\n");
    EXPECT_EQ(cli({ "attachments", dir / "Desk.dvk", "3" }).out, "file\tmap.txt\n");
}

} // namespace
} // namespace kestrane
