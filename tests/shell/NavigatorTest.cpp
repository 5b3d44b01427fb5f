#include "shell/Navigator.h"

#include "Fakes.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

// Records 2, 3, 4; the list shows Banana, Cherry, Kale.
class ChoosingANote : public testing::Test
{
protected:
    void SetUp() override
    {
        path = openNewLibrary(t, "Greens",
                              { { "Banana", "yellow", "Fruit" },
                                { "Cherry", "red", "Fruit" },
                                { "Kale", "green", "Veg" } });
    }

    MemoryNavigator &navigator() { return t.session.navigator; }
    MemoryEditor &editor() { return t.session.editor; }

    TestSession t;
    std::string path;
};

// Renaming the shown note and then choosing another sorts the list again before the
// chosen note is shown: the note chosen is the one that appears, wherever it now stands.
TEST_F(ChoosingANote, AfterARenamedNoteIsSavedTheChosenNoteIsShown)
{
    editor().setTitle("Zucchini");
    navigator().selectNote(1); // Cherry
    EXPECT_EQ(storedTitle(path, 2), "Zucchini");
    ASSERT_EQ(navigator().noteList, (std::vector<std::string> { "Cherry", "Kale", "Zucchini" }));
    EXPECT_EQ(editor().titleText, "Cherry");
    EXPECT_EQ(editor().bodyText, "red");
    EXPECT_EQ(t.state.currentRecordNumber, 3);
    EXPECT_EQ(navigator().selectedNote(), 0);
    EXPECT_FALSE(t.state.noteDirty);
}

TEST_F(ChoosingANote, AfterARenamedMatchIsSavedTheChosenMatchIsShown)
{
    chooseCategory(t.ctx, "Fruit");
    ASSERT_EQ(navigator().resultList, (std::vector<std::string> { "Banana", "Cherry" }));
    editor().setTitle("Zucchini");
    navigator().selectResult(1); // Cherry
    EXPECT_EQ(storedTitle(path, 2), "Zucchini");
    ASSERT_EQ(navigator().resultList, (std::vector<std::string> { "Cherry", "Zucchini" }));
    EXPECT_EQ(editor().titleText, "Cherry");
    EXPECT_EQ(t.state.currentRecordNumber, 3);
    EXPECT_EQ(navigator().resultSelection, 0);
}

TEST_F(ChoosingANote, ANoteThatCannotBeSavedStaysShownAndSelected)
{
    editor().setBody("typed");
    FileSizeLimit fullDisk(RECORD_LENGTH);
    navigator().selectNote(2); // Kale
    EXPECT_EQ(editor().bodyText, "typed");
    EXPECT_EQ(t.state.currentRecordNumber, 2);
    EXPECT_EQ(navigator().selectedNote(), 0);
    EXPECT_TRUE(t.state.noteDirty);
}

} // namespace
} // namespace kestrane::test
