// Deleted notes kept by the library, listed, brought back and removed for good from the
// command line.
#include "CliRun.h"
#include "Fakes.h"
#include "formats/KeptNotesFile.h"
#include "formats/LibraryPaths.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

using test::cli;
using test::CliRun;
using test::expectFailure;

// Fixture: a new library "Trips" with the category Travel. A new library holds record 2, so the
// first note added is record 3.
class KeptNotesCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(cli({ "new", dir / "Trips" }).status, 0);
        library = dir / "Trips.dvk";
        ASSERT_EQ(cli({ "category", "add", library, "Travel" }).status, 0);
    }
    // The file of kept deleted notes inside the library's folder "Trips Library".
    std::string keptFile() { return dir / ("Trips Library/" + std::string(KEPT_NOTES_FILE_NAME)); }
    // The titles `deleted` lists, in its order.
    std::vector<std::string> listedTitles()
    {
        // Each line of `deleted` is id, time and title, separated by tabs. The title is taken as
        // everything after the last tab.
        const CliRun run = cli({ "deleted", library });
        EXPECT_EQ(run.status, 0) << run.err;
        std::vector<std::string> titles;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
            titles.push_back(line.substr(line.rfind('\t') + 1));
        return titles;
    }

    test::TempDir dir;
    std::string library;
};

TEST_F(KeptNotesCommands, DeleteThenRestoreGivesBackTheWholeNote)
{
    ASSERT_EQ(cli({ "add", library, "Coast", "Line one\nline two", "--category", "Travel" }).out,
              "3\n");
    fs::create_directories(dir / "from");
    test::writeFileBytes(dir / "from/map.txt", "map");
    ASSERT_EQ(cli({ "attach", library, "3", dir / "from/map.txt" }).status, 0);
    ASSERT_EQ(cli({ "link", library, "3", "https://example.org" }).status, 0);
    // The plain show and attachments output is captured before the delete, to be compared after
    // the restore.
    const std::string shown = cli({ "show", library, "3" }).out;
    const std::string attachments = cli({ "attachments", library, "3" }).out;

    ASSERT_EQ(cli({ "delete", library, "3" }).status, 0);
    const CliRun listed = cli({ "deleted", library });
    EXPECT_EQ(listed.status, 0);
    // The plain line is the id, then the deletion time as "YYYY-MM-DD HH:MM", then the title.
    EXPECT_TRUE(std::regex_match(
        listed.out, std::regex("1\t[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}\tCoast\n")))
        << listed.out;

    const nlohmann::json json = nlohmann::json::parse(cli({ "deleted", library, "--json" }).out);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["id"], 1);
    EXPECT_EQ(json[0]["title"], "Coast");
    // substr(2, 16) skips "1\t" and takes the 16 characters of the time; the JSON "deleted" field
    // holds the same text.
    EXPECT_EQ(json[0]["deleted"], listed.out.substr(2, 16));

    // restore prints the record number given back. It is 3 again, since only record 2 remains in
    // the library.
    EXPECT_EQ(cli({ "restore", library, "1" }).out, "3\n");
    EXPECT_EQ(cli({ "show", library, "3" }).out, shown);
    EXPECT_EQ(cli({ "attachments", library, "3" }).out, attachments);
    EXPECT_EQ(cli({ "deleted", library }).out, "");
    // After a restore the kept note is gone, so restoring id 1 a second time fails with status 1.
    expectFailure(cli({ "restore", library, "1" }), 1,
                  "No deleted note with the id 1 is kept for this library.");
}

TEST_F(KeptNotesCommands, ARestoredNoteLeavesWhatTheLibraryNoLongerHas)
{
    ASSERT_EQ(cli({ "add", library, "Coast", "b", "--category", "Travel" }).out, "3\n");
    ASSERT_EQ(cli({ "delete", library, "3" }).status, 0);
    ASSERT_EQ(cli({ "category", "delete", library, "Travel" }).status, 0);
    EXPECT_EQ(cli({ "restore", library, "1" }).out, "3\n");
    // The category was deleted while the note was kept, so the restored note comes back with an
    // empty category and the rest intact.
    EXPECT_EQ(cli({ "show", library, "3" }).out, "title: Coast\ncategory: \n\nb\n");
}

TEST_F(KeptNotesCommands, TheLastHundredAreKeptNewestFirst)
{
    for (int n = 1; n <= 101; ++n)
        ASSERT_EQ(cli({ "add", library, "Note " + std::to_string(n) }).status, 0);
    for (int n = 1; n <= 101; ++n)
        ASSERT_EQ(cli({ "delete", library, "3" }).status, 0) << n;
    const std::vector<std::string> titles = listedTitles();
    ASSERT_EQ(titles.size(), 100u);
    // Record 3 was each time the first note left: "Note 1" first, deleted first, is gone.
    EXPECT_EQ(titles.front(), "Note 101");
    EXPECT_EQ(titles.back(), "Note 2");
    // The file holds exactly 100 fixed-length records, so the dropped note's bytes are gone from
    // it too.
    EXPECT_EQ(fs::file_size(keptFile()), 100u * KEPT_NOTE_LENGTH);
}

TEST_F(KeptNotesCommands, PurgeRemovesOneOrAllForGood)
{
    for (const char *title : { "Alpha", "Bravo", "Charlie" }) {
        // Each add gives record 3, since the note before it was deleted. Kept ids 1, 2 and 3 are
        // Alpha, Bravo and Charlie, and the list shows the newest first.
        ASSERT_EQ(cli({ "add", library, title }).out, "3\n");
        ASSERT_EQ(cli({ "delete", library, "3" }).status, 0);
    }
    EXPECT_EQ(cli({ "deleted", library, "--purge", "2" }).status, 0);
    EXPECT_EQ(listedTitles(), (std::vector<std::string> { "Charlie", "Alpha" }));
    // The note's bytes are gone from the file, not only from the list: "Bravo" as the
    // record stores it, every character shifted by one.
    EXPECT_EQ(test::readFileBytes(keptFile()).find("Csbwp"), std::string::npos);
    EXPECT_EQ(cli({ "deleted", library, "--purge", "all" }).status, 0);
    EXPECT_EQ(listedTitles(), std::vector<std::string>());
    // An id that is neither a number nor "all" is a usage error, with status 2.
    expectFailure(cli({ "deleted", library, "--purge", "x" }), 2,
                  "ID must be the id of a kept note, as deleted lists it: x");
}

TEST_F(KeptNotesCommands, ADamagedFileIsToldAndTheDeleteStillKeepsTheNote)
{
    fs::create_directories(dir / "Trips Library");
    // The kept file starts as 5000 bytes of DEL. The delete must still keep the note, and
    // `deleted` must list it with nothing on stderr.
    test::writeFileBytes(keptFile(), std::string(5000, '\x7f'));
    ASSERT_EQ(cli({ "add", library, "Coast" }).out, "3\n");
    ASSERT_EQ(cli({ "delete", library, "3" }).status, 0);
    const CliRun listed = cli({ "deleted", library });
    EXPECT_EQ(listed.status, 0);
    EXPECT_NE(listed.out.find("\tCoast\n"), std::string::npos);
    EXPECT_EQ(listed.err, "");
    // One record's length plus 7 bytes. `deleted` still exits 0 but says on stderr that the file
    // could not be read.
    test::writeFileBytes(keptFile(), std::string(KEPT_NOTE_LENGTH + 7, '\x01'));
    const CliRun damaged = cli({ "deleted", library });
    EXPECT_EQ(damaged.status, 0);
    EXPECT_NE(damaged.err.find("could not be read"), std::string::npos) << damaged.err;
}

TEST_F(KeptNotesCommands, ANewLibraryOverAnOldOneKeepsNoneOfItsNotes)
{
    ASSERT_EQ(cli({ "add", library, "Coast" }).out, "3\n");
    ASSERT_EQ(cli({ "delete", library, "3" }).status, 0);
    ASSERT_TRUE(fs::exists(keptFile()));
    // Only the .dvk is removed; the old folder with its kept file remains until `new` makes the
    // library again.
    fs::remove(library);
    ASSERT_EQ(cli({ "new", dir / "Trips" }).status, 0);
    // Making a new library under the same name removes the old kept file, so no deleted note
    // carries over.
    EXPECT_FALSE(fs::exists(keptFile()));
    EXPECT_EQ(cli({ "deleted", library }).out, "");
}

} // namespace
} // namespace kestrane
