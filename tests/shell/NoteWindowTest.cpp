// What edits in the note window mean: a note is changed only while its texts differ from
// those shown, the boxes keep their limits, counters follow keys, and replaced characters
// are told once per note.
#include "shell/NoteWindow.h"

#include "Fakes.h"
#include "Libraries.h"
#include "shell/Clipboard.h"
#include "shell/Navigator.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

class NoteEdits : public testing::Test
{
protected:
    void SetUp() override
    {
        openNewLibrary(t, "Greens", { { "Banana", "yellow" }, { "Cherry", "red" } });
    }

    MemoryEditor &editor() { return t.session.editor; }
    MemoryFrame &frame() { return t.session.frame; }

    TestSession t;
};

TEST_F(NoteEdits, ANoteIsChangedOnlyWhileItsTextsDifferFromThoseShown)
{
    EXPECT_FALSE(t.state.noteDirty);
    editor().setBody("yellow!");
    EXPECT_TRUE(t.state.noteDirty);
    EXPECT_TRUE(frame().saveEnabled);
    editor().setBody("yellow");
    EXPECT_FALSE(t.state.noteDirty);
    EXPECT_FALSE(frame().saveEnabled);

    editor().setTitle("Bananas");
    EXPECT_TRUE(t.state.noteDirty);
    EXPECT_TRUE(t.state.titleChanged);
    editor().setTitle("Banana");
    EXPECT_FALSE(t.state.noteDirty);
}

TEST_F(NoteEdits, ASavedNoteIsUnchangedUntilItsTextsDifferAgain)
{
    editor().setBody("ripe");
    ASSERT_TRUE(saveShownNote(t.ctx));
    EXPECT_FALSE(t.state.noteDirty);
    editor().setBody("ripe");
    EXPECT_FALSE(t.state.noteDirty);
}

TEST_F(NoteEdits, KeyUpShowsTheCounterOfItsBox)
{
    onEditorKeyUp(t.ctx, TitleTarget);
    EXPECT_EQ(frame().notesPanel, "6 characters used (54 remaining)");
    onEditorKeyUp(t.ctx, BodyTarget);
    EXPECT_EQ(frame().notesPanel, "6 characters used (11994 remaining)");
}

// A character stored as a reference counts as the reference's length: the counter shows
// why seven Chinese characters nearly fill a title.
TEST_F(NoteEdits, CountersCountStoredCharacters)
{
    std::string seven;
    for (int k = 0; k < 7; ++k)
        seven += "&#26085;";
    editor().setTitle(seven);
    onEditorKeyUp(t.ctx, TitleTarget);
    EXPECT_EQ(frame().notesPanel, "56 characters used (4 remaining)");
    editor().setBody("\xE9t\xE9 &#128512;");
    onEditorKeyUp(t.ctx, BodyTarget);
    EXPECT_EQ(frame().notesPanel, "13 characters used (11987 remaining)");
}

TEST(BoxRoom, TextIsCutToWhatTheBoxStillTakes)
{
    struct Case
    {
        const char *name;
        std::string text;
        int limit, length, selection;
        std::string kept;
    };
    const Case cases[] = {
        { "room for all", "abc", 60, 10, 0, "abc" },
        { "title nearly full", "abcdef", 60, 57, 0, "abc" },
        { "selection makes room", "abcdef", 60, 60, 4, "abcd" },
        { "full box", "abc", 60, 60, 0, "" },
        { "never half a line break", "ab\r\ncd", 12000, 11997, 0, "ab" },
        { "longer than the box", "x", 60, 75, 0, "" },
        { "never part of a reference", "a&#26085;b", 60, 52, 0, "a" },
        { "a whole reference fits", "a&#26085;b", 60, 51, 0, "a&#26085;" },
        { "a reference's own length", "&#128512;", 60, 51, 0, "&#128512;" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(fitInBox(c.text, c.limit, c.length, c.selection), c.kept) << c.name;
}

} // namespace
} // namespace kestrane::test
