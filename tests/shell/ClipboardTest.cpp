/*
 * Tests for copySelection, pasteClipboard and the paste text helpers, built on two fakes.
 * MemoryTargets keeps a text per focus target, with the selection as the trailing part of it, and
 * MemoryClipboard holds one string. The copy test runs every focus value through a fresh state and
 * checks what reaches the clipboard. The paste tests check how much text each target takes and
 * which note flags are set.
 */
#include "shell/Clipboard.h"
#include "formats/Text.h"

#include "Fakes.h"
#include "shell/NoteWindow.h"

#include <gtest/gtest.h>

using namespace kestrane;
using test::MemoryClipboard;

namespace {

// Text elements with the selection at the end of each text. With an editor, the title and
// body are its boxes, as in the program.
class MemoryTargets : public TextTargets
{
public:
    std::string selectedText(int target) const override { return selection.at(target); }
    // The fake's selection is always the end of the text, so its length is cut off the end before
    // the new text is appended: "Title" with "tle" selected and "xyz" pasted gives "Tixyz". The
    // title and body are then copied into the editor so the session sees the change.
    void replaceSelection(int target, const std::string &text) override
    {
        std::string &t = texts[target];
        t = t.substr(0, t.size() - selection[target].size()) + text;
        selection[target].clear();
        if (editor && target == TitleTarget)
            editor->titleText = t;
        if (editor && target == BodyTarget)
            editor->bodyText = t;
    }
    int textLength(int target) const override { return int(texts.at(target).size()); }
    int selectionLength(int target) const override { return int(selection.at(target).size()); }

    // The keys are the targets as the tests use them: 1 title, 2 body, 4 search box, 5 link. There
    // is no entry for 0 or 3.
    std::map<int, std::string> texts { { 1, "Title" }, { 2, "Body" }, { 4, "key" }, { 5, "" } };
    MemoryEditor *editor = nullptr;
    std::map<int, std::string> selection {
        { 1, "tle" }, { 2, "dy" }, { 4, "" }, { 5, "https://x.org" }
    };
};

} // namespace

TEST(CopySelection, TakesTheFocusedElementsSelection)
{
    struct Case
    {
        int focus;
        std::string copied;
    };
    // Focus 0 and 3 have no element, and 4 has an empty selection. In all three cases "stale" is
    // replaced by "" and paste stays disabled, so the return value is true only when some text was
    // copied.
    for (const Case &c : { Case { 1, "tle" }, Case { 2, "dy" }, Case { 5, "https://x.org" },
                           Case { 0, "" }, Case { 3, "" }, Case { 4, "" } }) {
        AppState state;
        state.focusTarget = c.focus;
        MemoryTargets targets;
        MemoryClipboard clipboard;
        clipboard.content = "stale";
        const bool pasteEnabled = copySelection(state, targets, clipboard);
        EXPECT_EQ(clipboard.content, c.copied) << c.focus;
        EXPECT_EQ(pasteEnabled, !c.copied.empty()) << c.focus;
    }
}

TEST(PasteClipboard, BodyTakesOnlyWhatFitsAndMarksTheNote)
{
    test::TestSession t;
    t.state.focusTarget = BodyTarget;
    MemoryTargets targets;
    targets.editor = &t.session.editor;
    // The body already holds 11990 characters, so only 10 of the 20 pasted characters fit and the
    // body ends at 12000.
    targets.texts[2] = std::string(11990, 'a');
    targets.selection[2].clear();
    MemoryClipboard clipboard;
    clipboard.content = "0123456789ABCDEFGHIJ";
    pasteClipboard(t.ctx, targets, clipboard);
    EXPECT_EQ(targets.texts[2], std::string(11990, 'a') + "0123456789");
    EXPECT_TRUE(t.state.noteDirty);
    EXPECT_TRUE(t.session.frame.saveEnabled);
}

TEST(PasteClipboard, TitleAndSearchBoxTakeTheWholeText)
{
    test::TestSession t;
    MemoryTargets targets;
    targets.editor = &t.session.editor;
    MemoryClipboard clipboard;
    clipboard.content = "xyz";

    // Pasting into the search box appends "xyz" but leaves the note clean.
    t.state.focusTarget = SearchTarget;
    pasteClipboard(t.ctx, targets, clipboard);
    EXPECT_EQ(targets.texts[4], "keyxyz");
    EXPECT_FALSE(t.state.noteDirty);

    // The link element is expected to stay empty after a paste.
    t.state.focusTarget = LinkTarget;
    pasteClipboard(t.ctx, targets, clipboard);
    EXPECT_EQ(targets.texts[5], "");

    t.state.focusTarget = TitleTarget;
    // Pasting into the title replaces its selection and marks both the note and its title as
    // changed.
    pasteClipboard(t.ctx, targets, clipboard);
    EXPECT_EQ(targets.texts[1], "Tixyz");
    EXPECT_TRUE(t.state.noteDirty);
    EXPECT_TRUE(t.state.titleChanged);
}

TEST(PasteText, LineBreaksAreStoredAsCrLfAndNeverCutInHalf)
{
    // A lone \n, a \r\n pair and a lone \r each become \r\n.
    EXPECT_EQ(withCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
    // With room 3 the two-byte \r\n pair would be split, so the text stops at "ab". Room 4 takes
    // the whole pair.
    EXPECT_EQ(fitToRoom("ab\r\ncd", 3), "ab");
    EXPECT_EQ(fitToRoom("ab\r\ncd", 4), "ab\r\n");
    EXPECT_EQ(fitToRoom("abc", 0), "");
    EXPECT_EQ(wordForClipboard("  word "), "word");
}
