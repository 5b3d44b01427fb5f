/*
 * Tests how searching and filtering by category fill the result list and which note is then shown.
 * The fixture opens a six-note library and fills a subfolder for Apple's record with a photo, a
 * links log and a hidden file. resultTitles maps each row of the match table back to its title and
 * checks that the navigator lists the same titles. Tests set state.searchKey or the frame's search
 * box, call a search, filter or reset entry point, and then check the results, panel text, current
 * note, Save state and messages.
 */
#include "shell/ResultList.h"

#include "Libraries.h"
#include "formats/LinksFile.h"
#include "shell/Navigator.h"
#include "shell/Notes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace kestrane::test {
namespace {
namespace fs = std::filesystem;

// Records 2..7; the table sorts them Apple(5), Milk(3), Plain(7), Shop(2), Zebra(4), Ärger(6).
class ResultListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each note is given as title, body, category and a fourth field; Apple's fourth field
        // matches the name of the subfolder filled below.
        openNewLibrary(t, "Lib",
                       { { "Shop list", "eggs", "Home", "" },
                         { "Milk and bread", "buy soon", "", "" },
                         { "Zebra", "stripes", "Homework", "" },
                         { "Apple", "red", "", "0101202412" },
                         { "\xC4rger", "", "work", "" },
                         { "Plain", "nothing here", "Work", "" } });
        const std::string folder = t.library.paths().folder + "0101202412/";
        fs::create_directories(folder);
        writeFileBytes(folder + "Photo7.JPG", "jpg");
        appendLinkEntry(folder + "Links.log", WebLink, "www.example.com");
        appendLinkEntry(folder + "Links.log", EmailAddress, "mail@example.org");
        writeFileBytes(folder + ".hidden-zulu", "");
    }

    std::vector<std::string> resultTitles() const
    {
        std::vector<std::string> titles;
        for (const MatchRow &row : t.state.matchTable)
            titles.push_back(t.library.table()[size_t(row.row - 1)].title.str());
        // Each call also checks that the navigator's result list shows exactly the titles the
        // match table names.
        EXPECT_EQ(titles, t.session.navigator.resultList);
        return titles;
    }

    TestSession t;
};

// What a key finds is the model's (tests/search); here, how the result list shows it.
TEST_F(ResultListTest, ListsTheMatchesAndShowsTheFirst)
{
    using Titles = std::vector<std::string>;
    const struct
    {
        const char *key;
        Titles titles;
    } cases[] = {
        { "7", { "Apple", "Plain" } },
        { "milk", { "Milk and bread" } },
        { "", { "Apple", "Milk and bread", "Plain", "Shop list", "Zebra", "\xC4rger" } },
    };
    for (const auto &c : cases) {
        t.prompter.shown.clear();
        t.state.searchKey = c.key;
        searchNotes(t.ctx);
        EXPECT_EQ(resultTitles(), c.titles) << c.key;
        // The panel uses "records" even when the count is one.
        EXPECT_EQ(t.session.frame.notesPanel,
                  "The search found " + std::to_string(c.titles.size()) + " matching records.");
        if (c.titles.empty())
            continue;
        EXPECT_TRUE(t.session.navigator.resultVisible) << c.key;
        EXPECT_TRUE(t.prompter.shown.empty()) << c.key;
        EXPECT_EQ(t.session.editor.titleText, c.titles.front()) << c.key;
        // Showing the first result neither marks the note as edited nor enables Save.
        EXPECT_FALSE(t.state.noteDirty || t.session.frame.saveEnabled) << c.key;
    }
}

TEST_F(ResultListTest, SearchWithoutMatchTellsTheUserAndShowsTheFullList)
{
    t.state.searchKey = "zebra";
    searchNotes(t.ctx);
    ASSERT_EQ(t.session.frame.notesPanel, "The search found 1 matching records.");
    t.state.searchKey = "quokka";
    std::string panelWhileAsked;
    // whileShown runs while the message is up, catching the panel before the full list replaces
    // it.
    t.prompter.whileShown = [&] { panelWhileAsked = t.session.frame.notesPanel; };
    searchNotes(t.ctx);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "Sorry! Search key not found.");
    EXPECT_EQ(t.prompter.shown[0].caption, "Kestrane");
    // During the message the panel reports 0 matches; afterwards it returns to the full-list text.
    EXPECT_EQ(panelWhileAsked, "The search found 0 matching records.");
    EXPECT_FALSE(t.session.navigator.resultVisible);
    EXPECT_TRUE(t.session.navigator.resultList.empty());
    EXPECT_EQ(t.session.frame.notesPanel, "All records are displayed.");
}

TEST_F(ResultListTest, KeyRulesOfEnterLabelAndMenu)
{
    MemoryFrame &frame = t.session.frame;
    frame.searchBox = "  zebra\r\n";
    // Enter drops only the line break and keeps the leading spaces. "  zebra" then matches
    // nothing, so one message is shown.
    searchFromEnter(t.ctx);
    EXPECT_EQ(t.state.searchKey, "  zebra"); // only the line break goes
    EXPECT_EQ(frame.searchBox, "  zebra");
    EXPECT_TRUE(frame.resetSearchEnabled);
    EXPECT_EQ(t.prompter.shown.size(), 1u); // two spaces never stand before Zebra

    frame.resetSearchEnabled = false;
    // The menu trims the box text before searching, so "zebra" finds Zebra.
    searchFromMenu(t.ctx);
    EXPECT_EQ(t.state.searchKey, "zebra");
    EXPECT_EQ(resultTitles(), std::vector<std::string> { "Zebra" });
    EXPECT_FALSE(frame.resetSearchEnabled); // the menu leaves the button alone
    EXPECT_TRUE(frame.resetSearchActive); // but its picture follows the box

    // The label also trims, and unlike the menu it enables the reset button.
    searchFromLabel(t.ctx);
    EXPECT_EQ(t.state.searchKey, "zebra");
    EXPECT_TRUE(frame.resetSearchEnabled);
}

TEST_F(ResultListTest, ResetShowsTheFullListWithItsFirstNote)
{
    t.session.frame.searchBox = "milk";
    searchFromLabel(t.ctx);
    ASSERT_EQ(t.session.editor.titleText, "Milk and bread");
    // The reset button returns to the full list at its first note, Apple (record 5). It clears the
    // box and turns off the reset button and its picture.
    resetSearchFromButton(t.ctx);
    EXPECT_FALSE(t.session.navigator.resultVisible);
    EXPECT_EQ(t.session.navigator.noteSelection, 0);
    EXPECT_EQ(t.session.editor.titleText, "Apple");
    EXPECT_EQ(t.state.currentRecordNumber, 5);
    EXPECT_EQ(t.session.frame.searchBox, "");
    EXPECT_FALSE(t.session.frame.resetSearchEnabled);
    EXPECT_FALSE(t.session.frame.resetSearchActive);
}

TEST_F(ResultListTest, ResetKeepsTheMessageAndShowsNothingMoreForTheNoteShownAlready)
{
    t.session.frame.searchBox = "milk";
    searchFromLabel(t.ctx);
    ASSERT_EQ(t.session.frame.notesPanel, "The search found 1 matching records.");
    // resetSearch alone shows the first note but leaves the panel text as it was.
    resetSearch(t.ctx);
    EXPECT_EQ(t.session.editor.titleText, "Apple");
    EXPECT_EQ(t.session.frame.notesPanel, "The search found 1 matching records.");
    t.session.frame.notesPanel = "All records are displayed.";
    resetSearch(t.ctx);
    EXPECT_EQ(t.session.frame.notesPanel, "All records are displayed.");
}

// After a search without a match the full list highlights the note the boxes show, so an
// edit is saved into the note the user sees highlighted.
TEST_F(ResultListTest, AfterASearchWithoutMatchTheHighlightedEntryIsTheNoteShown)
{
    t.session.frame.searchBox = "zebra";
    searchFromLabel(t.ctx);
    ASSERT_EQ(t.session.editor.titleText, "Zebra");
    t.session.frame.searchBox = "quokka";
    searchFromLabel(t.ctx);
    EXPECT_FALSE(t.session.navigator.resultVisible);
    // In the full sorted list Apple is 0, Milk 1, Plain 2, Shop 3 and Zebra 4, so the highlight
    // lands on the Zebra note still shown.
    EXPECT_EQ(t.session.navigator.noteSelection, 4);
    EXPECT_EQ(t.session.navigator.noteList[4], "Zebra");
    EXPECT_EQ(t.session.editor.titleText, "Zebra");
    EXPECT_EQ(t.session.frame.notesPanel, "All records are displayed.");

    // With no note current (a filter found none), nothing is highlighted.
    t.state.categoryFilter = "nowhere";
    filterByCategory(t.ctx);
    // The filter found nothing, so no note is current; the failed search then highlights nothing.
    searchFromLabel(t.ctx);
    EXPECT_EQ(t.session.navigator.noteSelection, -1);
    EXPECT_EQ(t.session.editor.titleText, "");
}

TEST_F(ResultListTest, SearchSavesTheShownNoteFirstAndFindsItsNewText)
{
    t.session.editor.setBody("remember the quokka");
    ASSERT_TRUE(t.state.noteDirty);
    t.state.searchKey = "quokka";
    // The edited note is saved before the search runs, so its new body matches "quokka".
    searchNotes(t.ctx);
    EXPECT_EQ(resultTitles(), std::vector<std::string> { "Apple" });
    EXPECT_TRUE(t.prompter.shown.empty());
}

TEST_F(ResultListTest, CategoryFilterMatchesPartsOfCategoryNames)
{
    t.session.navigator.selectNote(3); // Shop list
    // The name is trimmed to "work" and matches any category containing it in any letter case:
    // Homework, work and Work, but not Home.
    chooseCategory(t.ctx, " work ");
    EXPECT_EQ(t.state.categoryFilter, "work");
    EXPECT_EQ(t.state.newNoteCategory, "work");
    EXPECT_EQ(resultTitles(), (std::vector<std::string> { "Plain", "Zebra", "\xC4rger" }));
    EXPECT_EQ(t.session.frame.notesPanel, "There are 3 records in the work category");
    EXPECT_EQ(t.session.editor.titleText, "Plain");
    EXPECT_FALSE(t.state.noteDirty || t.session.frame.saveEnabled);

    // The first note is only shown, never written back.
    const std::string &library = t.library.paths().file;
    // The file's time is set back an hour, so any write during the filter change would show as a
    // newer time.
    const auto written = fs::last_write_time(library) - std::chrono::hours(1);
    fs::last_write_time(library, written);
    chooseCategory(t.ctx, "All Records");
    EXPECT_TRUE(fs::last_write_time(library) == written) << "the first note was written back";
    EXPECT_FALSE(t.state.noteDirty || t.session.frame.saveEnabled);
    EXPECT_EQ(t.session.navigator.noteSelection, 0);
    EXPECT_FALSE(t.session.navigator.resultVisible);
    EXPECT_EQ(t.session.editor.titleText, "Apple");
    EXPECT_EQ(t.session.frame.notesPanel, "All records are displayed.");
    EXPECT_EQ(t.state.selectedCategoryName, "All Records");
    EXPECT_EQ(t.state.newNoteCategory, "All Records");
}

TEST_F(ResultListTest, FilterWithoutMatchesLeavesNoNoteCurrent)
{
    const std::string before = readFileBytes(t.library.paths().file);
    chooseCategory(t.ctx, "Garden");
    // The result list is shown even though it is empty, and the editor is left blank and
    // read-only.
    EXPECT_TRUE(t.session.navigator.resultVisible);
    EXPECT_TRUE(t.session.navigator.resultList.empty());
    EXPECT_EQ(t.session.editor.titleText, "");
    EXPECT_EQ(t.session.editor.bodyText, "");
    EXPECT_FALSE(t.session.editor.treesShown);
    EXPECT_EQ(t.session.frame.notesPanel, "There are 0 records in the Garden category");
    EXPECT_EQ(t.state.currentRecordNumber, 0);
    EXPECT_FALSE(t.state.noteDirty || t.session.frame.saveEnabled);
    EXPECT_FALSE(t.session.editor.editable);

    t.session.editor.setBody("typed into the empty box");
    // Saving with no current note reports success but writes nothing, so the file keeps its bytes.
    EXPECT_TRUE(saveCurrentNote(t.ctx));
    EXPECT_EQ(readFileBytes(t.library.paths().file), before);

    chooseCategory(t.ctx, "All Records");
    EXPECT_TRUE(t.session.editor.editable);
    EXPECT_NE(t.session.editor.titleText, "");
}

TEST(ResultListEmptyLibrary, SearchAndFilterOnlyEmptyTheResultList)
{
    TestSession t;
    openNewLibrary(t, "Lib", {});
    // The last record is 1, the header alone, so the library has no notes to search.
    ASSERT_EQ(t.library.lastRecordNumber(), 1);
    t.session.frame.notesPanel = "before";
    t.session.navigator.resultList = { "stale" };
    t.state.searchKey = "x";
    searchNotes(t.ctx);
    EXPECT_TRUE(t.session.navigator.resultList.empty());
    t.session.navigator.resultList = { "stale" };
    t.state.categoryFilter = "Work";
    filterByCategory(t.ctx);
    EXPECT_TRUE(t.session.navigator.resultList.empty());
    EXPECT_TRUE(t.prompter.shown.empty());
    // Both calls only clear the stale results: no message is shown and the panel keeps its text.
    EXPECT_EQ(t.session.frame.notesPanel, "before");
}

// A body is never read from a file another program changed since the table was loaded:
// the library is loaded again first.
TEST(ResultListStoredBodies, ALibraryChangedElsewhereIsLoadedAgainBeforeTheSearch)
{
    TestSession t;
    TestSession other;
    const std::string path = openNewLibrary(t, "Shared", { { "A", "one" }, { "B", "two" } });
    // A second session opens the same file and saves a new body into B, the second entry in its
    // list.
    openPath(other, path);
    other.session.navigator.selectNote(1);
    other.session.editor.setBody("zebra stripes");
    ASSERT_TRUE(saveCurrentNote(other.ctx));
    t.state.searchKey = "zebra";
    // The search reloads the changed library before reading bodies, so B matches and its new body
    // is shown.
    searchNotes(t.ctx);
    EXPECT_EQ(t.session.navigator.resultList, std::vector<std::string> { "B" });
    EXPECT_EQ(t.session.editor.bodyText, "zebra stripes");
}

} // namespace
} // namespace kestrane::test
