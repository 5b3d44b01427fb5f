/*
 * Builds a library through the session's own editing calls, then runs search and categories
 * through runCommandLine and checks their output. Search matches words in a note's title or body
 * regardless of case, including letters beyond ASCII, and "3 b" matches a record number together
 * with a title. Results come in title order with their record numbers, as list prints them.
 */
#include "shell/CommandLine.h"

#include "Fakes.h"
#include "Libraries.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "shell/Notes.h"
#include "shell/OpenLibrary.h"
#include "store/LibraryHeader.h"

#include <gtest/gtest.h>
#include <sstream>

namespace kestrane {
namespace {

struct CliResult
{
    int status;
    std::string out;
};

// This cli runs the command in-process with empty standard input and fails the test if anything is
// written to standard error.
CliResult cli(const std::vector<std::string> &args)
{
    std::istringstream in;
    std::ostringstream out, err;
    const int status = runCommandLine(args, in, out, err);
    EXPECT_EQ(err.str(), "");
    return { status, out.str() };
}

class SearchCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(libnameOk(t.ctx, "Lib"));
        const std::pair<const char *, const char *> notes[] = { { "Shop list", "eggs and MILK" },
                                                                { "B\xE4ume", "oak" },
                                                                { "Milk and bread", "buy" } };
        // The first note fills the current record, 2, directly; every later one is created by
        // addNote, so the notes become records 2, 3 and 4.
        for (size_t i = 0; i < std::size(notes); ++i) {
            if (i > 0)
                ASSERT_TRUE(addNote(t.ctx));
            else
                t.state.currentRecordNumber = 2;
            t.session.editor.setTitle(notes[i].first);
            t.session.editor.setBody(notes[i].second);
            ASSERT_TRUE(saveCurrentNote(t.ctx));
        }
        // The categories follow the built-in All Records in the order they were added.
        addCategories(t, { "Work", "G\xE4rten" });
        library = t.library.paths().file;
    }

    test::TestSession t;
    std::string library;
};

TEST_F(SearchCommandTest, SearchListsMatchesInTitleOrderAsListDoes)
{
    const CliResult run = cli({ "search", library, "milk" });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "4\tMilk and bread\n2\tShop list\n");
    // The stored title holds the byte E4, so "BÄUME" matching it shows that the search folds case
    // beyond ASCII.
    EXPECT_EQ(cli({ "search", library, "BÄUME" }).out, "3\tBäume\n");
    EXPECT_EQ(cli({ "search", library, "3 b" }).out, "3\tBäume\n"); // record number, title
    const CliResult none = cli({ "search", library, "quokka" });
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

TEST_F(SearchCommandTest, CategoriesListsTheCategoryFileInOrder)
{
    const CliResult run = cli({ "categories", library });
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "All Records\nWork\nGärten\n");
}

} // namespace
} // namespace kestrane
