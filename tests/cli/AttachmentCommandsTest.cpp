/*
 * Runs the command-line tool through cli() against a fresh library, Trips, whose first added note
 * is record 3, and checks attach, link, detach, unlink, attachments and search. Each check looks
 * at the exit status, stdout and stderr, and the files left on disk. A note's attached files go
 * into a folder under "Trips Library" named by the note's record, and its links into Links.log in
 * that folder. Failures exit with 1 for a refused operation and 2 for a usage error, print nothing
 * on stdout and print one prefixed line on stderr.
 */
#include "shell/CommandLine.h"

#include "CliRun.h"
#include "Fakes.h"
#include "formats/LibraryFile.h"
#include "formats/LinksFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

using test::cli;
using test::CliRun;

class AttachmentCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "new" is given the base name and creates Trips.dvk; the first "add" prints the record
        // number it used, 3.
        ASSERT_EQ(cli({ "new", dir / "Trips" }).status, 0);
        library = dir / "Trips.dvk";
        ASSERT_EQ(cli({ "add", library, "Coast" }).out, "3\n");
    }

    // Source files are written under from/ so they are kept apart from the library and the note's
    // folder they get copied into.
    std::string source(const std::string &name, const std::string &bytes)
    {
        fs::create_directories(dir / "from");
        const std::string file = dir / ("from/" + name);
        test::writeFileBytes(file, bytes);
        return file;
    }

    // The attachment folder record 3 names.
    std::string folder()
    {
        // The folder name comes from record 3 itself, and the flag has to be 1 there, as it is
        // once something has been attached.
        LibraryFile file(library, LibraryFile::Mode::ReadOnly);
        const NoteRecord record = file.readRecord(3);
        EXPECT_EQ(record.folderFlag, 1);
        return dir / ("Trips Library/" + loadText(record.folderName, FieldKind::Plain) + "/");
    }

    // args[0], the command name, tags the failure message so a test that checks several commands
    // shows which one failed.
    void expectFailure(const std::vector<std::string> &args, int status, const std::string &message)
    {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, status) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kestrane-cli: " + message + "\n");
    }

    test::TempDir dir;
    std::string library;
};

TEST_F(AttachmentCommandsTest, AttachAndLinkAreListedFilesFirst)
{
    // One attach command can take several files; both end up in the note's folder and are listed
    // ahead of the links.
    const CliRun attach
        = cli({ "attach", library, "3", source("map.pdf", "map"), source("Bé.txt", "b") });
    EXPECT_EQ(attach.status, 0) << attach.err;
    EXPECT_EQ(cli({ "link", library, "3", "www.exa mple.com" }).status, 0);
    EXPECT_EQ(cli({ "link", library, "3", "--email", "ann@example.org" }).status, 0);

    EXPECT_EQ(cli({ "attachments", library, "3" }).out,
              "file\tBé.txt\nfile\tmap.pdf\nweb\twww.example.com\nemail\tann@example.org\n");
    EXPECT_EQ(test::readFileBytes(folder() + "map.pdf"), "map");
    EXPECT_EQ(fs::file_size(folder() + "Links.log"), 600u);
    EXPECT_EQ(cli({ "attachments", library, "2" }).out, "");
    // The search finds the note by its file names and links.
    EXPECT_EQ(cli({ "search", library, "map.pdf" }).out, "3\tCoast\n");
    EXPECT_EQ(cli({ "search", library, "ann@" }).out, "3\tCoast\n");
}

TEST_F(AttachmentCommandsTest, AttachRefusesAFileOfAnAttachedNameUnlessReplace)
{
    ASSERT_EQ(cli({ "attach", library, "3", source("map.pdf", "old") }).status, 0);
    const std::string again = dir / "map.pdf";
    test::writeFileBytes(again, "new");
    // The whole command is refused when one file clashes, so other.txt is not attached either, as
    // the listing below shows.
    expectFailure({ "attach", library, "3", source("other.txt", "o"), again }, 1,
                  "map.pdf is attached to the note already (--replace replaces it)");
    EXPECT_EQ(cli({ "attachments", library, "3" }).out, "file\tmap.pdf\n");

    // With --replace, the clashing name is overwritten with the new contents.
    EXPECT_EQ(cli({ "attach", library, "3", again, "--replace" }).status, 0);
    EXPECT_EQ(test::readFileBytes(folder() + "map.pdf"), "new");
}

TEST_F(AttachmentCommandsTest, AttachRefusesWhatItCannotCopy)
{
    expectFailure({ "attach", library, "3", dir / "missing.txt" }, 1,
                  "no file " + dir / "missing.txt");
    // Links.log is refused by name because the note's links are kept in a file of that name.
    expectFailure({ "attach", library, "3", source("Links.log", "x") }, 1,
                  "a file named Links.log cannot be attached: it would replace the note's links");
    expectFailure({ "attach", library, "9", source("a.txt", "a") }, 1, "no note in record 9");
    // Leaving out every FILE is a usage error, status 2, not a refusal.
    expectFailure({ "attach", library, "3" }, 2,
                  "usage: kestrane-cli attach LIB RECORD FILE... [--replace]");
    // Refused before anything was copied: the note did not even get its folder.
    LibraryFile file(library, LibraryFile::Mode::ReadOnly);
    EXPECT_EQ(file.readRecord(3).folderFlag, 0);
}

TEST_F(AttachmentCommandsTest, DetachAndUnlinkRemoveWhatAttachmentsLists)
{
    ASSERT_EQ(cli({ "attach", library, "3", source("a.txt", "a"), source("b.txt", "b") }).status,
              0);
    for (const char *link : { "one.example", "two.example", "three.example" })
        ASSERT_EQ(cli({ "link", library, "3", link }).status, 0);

    EXPECT_EQ(cli({ "detach", library, "3", "a.txt" }).status, 0);
    // Link numbers are positions in the attachments listing counting links from 1, so 2 removes
    // two.example and three.example moves up.
    EXPECT_EQ(cli({ "unlink", library, "3", "2" }).status, 0);
    EXPECT_EQ(cli({ "attachments", library, "3" }).out,
              "file\tb.txt\nweb\tone.example\nweb\tthree.example\n");

    expectFailure({ "detach", library, "3", "a.txt" }, 1, "no attached file a.txt");
    // Only attached files count: neither Links.log nor a path that leads out of the folder can be
    // detached.
    expectFailure({ "detach", library, "3", "Links.log" }, 1, "no attached file Links.log");
    expectFailure({ "detach", library, "3", "../../Trips.dvk" }, 1,
                  "no attached file ../../Trips.dvk");
    expectFailure({ "unlink", library, "3", "3" }, 1, "the note has no link 3");
    expectFailure({ "unlink", library, "3", "0" }, 2,
                  "N must be a link's number from 1, as attachments lists them: 0");
    // The library file is still there after the attempt with a path out of the folder.
    EXPECT_TRUE(fs::exists(library));
}

TEST_F(AttachmentCommandsTest, LinkNeedsExactlyOneLink)
{
    expectFailure({ "link", library, "3" }, 2, "give either a URL or --email ADDRESS");
    expectFailure({ "link", library, "3", "a.example", "--email", "b@example.org" }, 2,
                  "give either a URL or --email ADDRESS");
    // A link made only of spaces counts as empty.
    expectFailure({ "link", library, "3", "   " }, 2, "the link is empty");
    EXPECT_EQ(cli({ "attachments", library, "3" }).out, "");
}

// A link beyond Windows-1252 is kept, stored with references, listed and found as given.
TEST_F(AttachmentCommandsTest, LinksKeepEveryCharacter)
{
    EXPECT_EQ(cli({ "link", library, "3", "http://\u4F8B.jp/\u2713" }).status, 0);
    EXPECT_EQ(cli({ "attachments", library, "3" }).out, "web\thttp://\u4F8B.jp/\u2713\n");
    // The reference form, encoded as the file stores text, must occur somewhere in the bytes of
    // Links.log.
    EXPECT_NE(
        test::readFileBytes(folder() + "Links.log").find(encodeText("http://&#20363;.jp/&#10003;")),
        std::string::npos);
    // The search finds the lower-case .jp link from ".JP", so matching here ignores case.
    EXPECT_EQ(cli({ "search", library, "\u4F8B.JP" }).out, "3\tCoast\n");
}

} // namespace
} // namespace kestrane
