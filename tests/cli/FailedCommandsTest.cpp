// A command that fails changes nothing on disk: no header written into an empty library,
// no attachment folder left for a note whose record could not be written.
#include "CliRun.h"
#include "Files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

using test::cli;

// Every entry below a folder, with the size of each file.
std::map<std::string, uintmax_t> entriesOf(const fs::path &folder)
{
    std::map<std::string, uintmax_t> entries;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        entries[fs::relative(entry.path(), folder).string()]
            = entry.is_regular_file() ? entry.file_size() : 0;
    return entries;
}

class FailedCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(cli({ "new", dir / "Trips" }).status, 0);
        ASSERT_EQ(cli({ "add", dir / "Trips.dvk", "Coast" }).out, "3\n");
        test::writeFileBytes(dir / "map.txt", "map");
    }

    void expectNothingChanged(const std::vector<std::string> &command)
    {
        const auto before = entriesOf(dir.path());
        const auto run = cli(command);
        EXPECT_EQ(run.status, 1) << command[0] << ": " << run.err;
        EXPECT_EQ(entriesOf(dir.path()), before) << command[0];
    }

    test::TempDir dir;
};

TEST_F(FailedCommands, OnAnEmptyLibraryWriteNothing)
{
    const std::string empty = dir / "Empty.dvk";
    test::writeFileBytes(empty, "");
    for (const std::vector<std::string> &command : std::vector<std::vector<std::string>> {
             { "detach", empty, "3", "map.txt" },
             { "unlink", empty, "3", "1" },
             { "merge", empty, dir / "Trips.dvk", "9" },
             { "attach", empty, "3", dir / "map.txt" },
             { "edit", empty, "3", "--title", "T" },
         })
        expectNothingChanged(command);
    EXPECT_EQ(fs::file_size(empty), 0u);
    // A command that writes still makes a library of it.
    EXPECT_EQ(cli({ "add", empty, "First" }).out, "3\n");
    EXPECT_EQ(cli({ "list", empty }).out, "2\t\n3\tFirst\n");
}

TEST_F(FailedCommands, OnALibraryThatCannotBeWrittenLeaveNoFolder)
{
    // A count of -5 in the header: the library opens for reading only.
    std::string bytes = test::readFileBytes(dir / "Trips.dvk");
    bytes[0] = char(0xFB);
    bytes[1] = char(0xFF);
    test::writeFileBytes(dir / "Trips.dvk", bytes);
    expectNothingChanged({ "attach", dir / "Trips.dvk", "3", dir / "map.txt" });
    expectNothingChanged({ "link", dir / "Trips.dvk", "3", "www.example.com" });
}

TEST_F(FailedCommands, OnAReadOnlyLibraryLeaveNoFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes a read-only file, so the refusal cannot be seen";
    fs::permissions(dir / "Trips.dvk", fs::perms::owner_read);
    expectNothingChanged({ "attach", dir / "Trips.dvk", "3", dir / "map.txt" });
    expectNothingChanged({ "link", dir / "Trips.dvk", "3", "www.example.com" });
}

} // namespace
} // namespace kestrane
