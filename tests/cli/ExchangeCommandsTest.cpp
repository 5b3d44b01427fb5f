// kestrane-cli's export, import, merge, category, assign and edit.
#include "shell/CommandLine.h"

#include "CliRun.h"
#include "Libraries.h"
#include "formats/CategoryFile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

using test::cli;
using test::CliRun;
using test::readFileBytes;
using test::writeFileBytes;

// Each test starts from Box.dvk, with the default note at record 2 edited to Crème and brûlée and
// Apple with red added as record 3.
class ExchangeCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(cli({ "new", dir / "Box" }).status, 0);
        ASSERT_EQ(cli({ "edit", library, "2", "--title", "Crème", "--body", "brûlée" }).status, 0);
        ASSERT_EQ(cli({ "add", library, "Apple", "red" }).out, "3\n");
    }

    // This works like test::expectFailure, but names the command rather than stderr when the
    // status differs.
    void expectFailure(const std::vector<std::string> &args, int status, const std::string &message)
    {
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, status) << args[0];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kestrane-cli: " + message + "\n");
    }

    test::TempDir dir;
    // These are initialised from dir, which is declared first and so is constructed before them.
    std::string library = dir / "Box.dvk";
    std::string categories = dir / "Box Library/category.log";
};

TEST_F(ExchangeCommandsTest, ExportWritesWindows1252OrUtf8AndReplacesOnlyWhenAsked)
{
    const std::string text = dir / "out.txt";
    ASSERT_EQ(cli({ "export", library, text }).status, 0);
    // Rows come in title order with CRLF line ends, and by default è, û and é are single
    // Windows-1252 bytes.
    EXPECT_EQ(readFileBytes(text), "Apple\tred\r\nCr\xE8me\tbr\xFBl\xE9\x65\r\n");
    // Options may come before the positional arguments. An existing target is refused unless
    // --replace is given.
    expectFailure({ "export", "--utf8", library, text }, 1,
                  text + " exists already (--replace replaces it)");
    ASSERT_EQ(cli({ "export", "--utf8", "--replace", library, text }).status, 0);
    EXPECT_EQ(readFileBytes(text), "Apple\tred\r\nCrème\tbrûlée\r\n");
}

TEST_F(ExchangeCommandsTest, ImportMakesALibraryAsTheProgramDoes)
{
    const std::string text = dir / "rows.txt";
    // Each input row is a title, a tab and a body, ended by CRLF.
    writeFileBytes(text, "Zebra\tstripes\r\nAnt\tsmäll\r\n");
    const CliRun run = cli({ "import", text, dir / "Animals" });
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "notes: 2\n");
    const std::string made = dir / "Animals.dvk";
    // Notes are numbered from 2 in file order and listed by title: Zebra got record 2 and Ant
    // record 3.
    EXPECT_EQ(cli({ "list", made }).out, "3\tAnt\n2\tZebra\n");
    EXPECT_EQ(cli({ "show", made, "3" }).out, "title: Ant\ncategory: \n\nsmäll\n");
    EXPECT_EQ(readCategoryNames(dir / "Animals Library/category.log"),
              std::vector<std::string> { "All Records" });

    expectFailure({ "import", text, dir / "Animals" }, 1,
                  std::string(dir / "Animals") + ".dvk exists already (--replace replaces it)");
    writeFileBytes(text, "Owl\tnight\r\n");
    // Given with .dvk, the same library is meant, and --replace overwrites it with the single new
    // note.
    ASSERT_EQ(cli({ "import", "--replace", text, dir / "Animals.dvk" }).status, 0);
    EXPECT_EQ(cli({ "list", made }).out, "2\tOwl\n");
}

TEST_F(ExchangeCommandsTest, MergeAddsSourceNotesWithTheirFoldersAndTheGivenCategory)
{
    const std::string source = dir / "Old.dvk";
    // In the source, Plan carries category Work and attachment folder F1. The merge below replaces
    // Work with Home and copies F1 into Box Library.
    test::writeLibraryFile(source, { { "Plan", "steps", "Work", "F1" }, { "List", "milk" } });
    fs::create_directories(dir / "Old Library/F1");
    writeFileBytes(dir / "Old Library/F1/map.txt", "map");
    ASSERT_EQ(cli({ "category", "add", library, "Home" }).status, 0);

    const CliRun run = cli({ "merge", "--category", "Home", library, source, "2", "3" });
    EXPECT_EQ(run.status, 0) << run.err;
    // Merged notes take the next free record numbers after 3, one number per output line.
    EXPECT_EQ(run.out, "4\n5\n");
    EXPECT_EQ(cli({ "show", library, "4" }).out, "title: Plan\ncategory: Home\n\nsteps\n");
    EXPECT_EQ(readFileBytes(dir / "Box Library/F1/map.txt"), "map");

    expectFailure({ "merge", library, source, "9" }, 1, "no note in record 9 of " + source);
    expectFailure({ "merge", "--category", "Nope", library, source, "2" }, 1,
                  "no category named Nope");
    // The header count stays as it was after the successful merge, because the refused merges add
    // nothing.
    EXPECT_EQ(test::storedHeaderCount(library), 5) << "nothing added by a refused merge";
}

TEST_F(ExchangeCommandsTest, CategoryCommandsFollowTheManagersRules)
{
    ASSERT_EQ(cli({ "category", "add", library, "Fruit" }).status, 0);
    ASSERT_EQ(cli({ "assign", library, "3", "Fruit" }).status, 0);
    EXPECT_EQ(cli({ "show", library, "3" }).out, "title: Apple\ncategory: Fruit\n\nred\n");

    // A rename moves each note of the old name to the new one, and a delete below clears their
    // category to empty.
    ASSERT_EQ(cli({ "category", "rename", library, "Fruit", "Food" }).status, 0);
    EXPECT_EQ(readCategoryNames(categories), (std::vector<std::string> { "All Records", "Food" }));
    EXPECT_EQ(cli({ "show", library, "3" }).out, "title: Apple\ncategory: Food\n\nred\n");

    ASSERT_EQ(cli({ "category", "delete", library, "Food" }).status, 0);
    EXPECT_EQ(readCategoryNames(categories), std::vector<std::string> { "All Records" });
    EXPECT_EQ(cli({ "show", library, "3" }).out, "title: Apple\ncategory: \n\nred\n");

    expectFailure({ "category", "rename", library, "All Records", "X" }, 1,
                  "\"All Records\" cannot be renamed");
    expectFailure({ "category", "delete", library, "All Records" }, 1,
                  "\"All Records\" cannot be deleted");
    expectFailure({ "category", "add", library, "All Records" }, 1,
                  "there is a category named All Records already");
    expectFailure({ "category", "delete", library, "Gone" }, 1, "no category named Gone");
    // Eleven Cyrillic letters are 77 stored characters: refused, not cut to four.
    expectFailure({ "category", "add", library, "Русский язык" }, 1,
                  "the category name is longer than 30 characters (78 as stored)");
    expectFailure({ "category", "rename", library, "Gone", std::string(31, 'x') }, 1,
                  "the category name is longer than 30 characters");
    expectFailure({ "assign", library, "3", "Gone" }, 1, "no category named Gone");
    // An unknown category subcommand is a usage error, status 2.
    EXPECT_EQ(cli({ "category", "drop", library, "X" }).status, 2);
}

TEST_F(ExchangeCommandsTest, EditChangesANoteAsTheSaveDoes)
{
    ASSERT_EQ(cli({ "edit", library, "3", "--body", "green\nround" }).status, 0);
    EXPECT_EQ(cli({ "show", library, "3" }).out, "title: Apple\ncategory: \n\ngreen\nround\n");
    ASSERT_EQ(cli({ "edit", library, "3", "--title", "Pear" }).status, 0);
    EXPECT_EQ(cli({ "list", library }).out, "2\tCrème\n3\tPear\n");
    // edit with neither --title nor --body is a usage error.
    EXPECT_EQ(cli({ "edit", library, "3" }).status, 2);
    // A title beyond Windows-1252 is stored and listed back unchanged.
    ASSERT_EQ(cli({ "edit", library, "3", "--title", "Ωmega ✓" }).status, 0);
    EXPECT_EQ(cli({ "list", library }).out, "2\tCrème\n3\tΩmega ✓\n");
}

} // namespace
} // namespace kestrane
