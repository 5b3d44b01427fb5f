/*
 * Checks through the real windows that typed note text is kept as a draft file and offered back on
 * the next start after the program dies without closing. The fixture points the app at its own
 * draft folder. hasDraft looks there for any .draft file and treats a missing folder as having no
 * draft.
 */
#include "ShellWindowFixture.h"
#include "TryExpect.h"
#include "shell/DraftKeeper.h"
#include "shell/Toolbar.h"

#include <QTextCursor>
#include <filesystem>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

class CrashDraftWindows : public test::ShellWindows
{
protected:
    CrashDraftWindows() { draftFolder = dir / "state/Kestrane/"; }

    bool hasDraft() const
    {
        std::error_code ec;
        for (const auto &entry : fs::directory_iterator(draftFolder, ec))
            if (entry.path().extension() == ".draft")
                return true;
        return false;
    }
};

TEST_F(CrashDraftWindows, TypingKeepsADraftThatTheStartAfterACrashOffersBack)
{
    const QString stored = editor().bodyBox()->toPlainText();
    editor().bodyBox()->setFocus();
    editor().bodyBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor().bodyBox(), " Typed before the crash.");
    // The draft is written after a delay, not at once. The wait below allows four times
    // DRAFT_DELAY_MS.
    EXPECT_FALSE(hasDraft());
    QTRY_VERIFY_WITH_TIMEOUT(hasDraft(), 4 * DRAFT_DELAY_MS);

    // Resetting the app without closing the frame leaves the draft on disk. A new app started on
    // the same folder finds it.
    app.reset(); // killed: the window never closed
    prompter.answers = { Answer::Yes };
    app = std::make_unique<KestraneApp>(prompter, files, desktop, desktop, desktop, clipboard,
                                        settings, printer, colours);
    app->start("", draftFolder);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->frame));
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text,
              "Kestrane closed before the note \"Enter Subject "
              "Title\" was saved. Restore the unsaved text?");
    // The restored text is an unsaved edit: the save button is on and the file as it was.
    const QString restored = stored + " Typed before the crash.";
    EXPECT_EQ(editor().bodyBox()->toPlainText(), restored);
    // Restoring changes only the editor: the file keeps the stored text until Save is clicked, and
    // that click also removes the draft.
    EXPECT_EQ(storedNote(2).second, stored.toStdString());
    EXPECT_TRUE(frame().toolbarButtonEnabled(SaveButton));
    QTest::mouseClick(frame().toolbarButton(SaveButton), Qt::LeftButton);
    EXPECT_EQ(storedNote(2).second, restored.toStdString());
    EXPECT_FALSE(hasDraft());
}

TEST_F(CrashDraftWindows, ClosingTheWindowLeavesNoDraft)
{
    editor().bodyBox()->setFocus();
    QTest::keyClicks(editor().bodyBox(), "x");
    QTRY_VERIFY_WITH_TIMEOUT(hasDraft(), 4 * DRAFT_DELAY_MS);
    prompter.answers = { Answer::No }; // do not save the change
    // Closing normally removes the draft, even when the change is not saved.
    EXPECT_TRUE(frame().close());
    EXPECT_FALSE(hasDraft());
}

} // namespace
