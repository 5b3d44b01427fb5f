#include "ShellWindowFixture.h"
#include "TryExpect.h"
#include "calculator/ui/CalcPad.h"
#include "categories/ui/CategoryMgr.h"
#include "settings/ui/F4.h"
#include "shell/ModuleBars.h"
#include "shell/Navigator.h"
#include "shell/NoteWindow.h"

#include "platform/Twips.h"
#include "shell/Toolbar.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>

using namespace kestrane;
using kestrane::test::ShellWindows;

TEST_F(ShellWindows, FirstStartOpensTheTemporaryLibraryWithItsOneNote)
{
    EXPECT_TRUE(frame().isVisible());
    EXPECT_EQ(frame().windowTitle(), "Kestrane - Temp.dvk");
    EXPECT_EQ(noteTitles(), QStringList { "Enter Subject Title" });
    EXPECT_EQ(navigator().noteListView()->currentIndex().row(), 0);
    EXPECT_EQ(editor().titleBox()->text(), "Enter Subject Title");
    EXPECT_EQ(editor().bodyBox()->toPlainText(),
              "This is a temporary file. Please save with a new name.");
    EXPECT_EQ(frame().statusPanel(1)->text(), " 1 Records");
    EXPECT_FALSE(state().noteDirty);
    EXPECT_FALSE(frame().toolbarButtonEnabled(SaveButton));
}

TEST_F(ShellWindows, ChoosingAnotherNoteSavesADirtyOneFirst)
{
    clickButton(AddButton);
    QTest::keyClicks(editor().titleBox(), "Apples");
    clickNote(0); // "Enter Subject Title": the new note is saved first, and the list sorted
    ASSERT_EQ(noteTitles(), (QStringList { "Apples", "Enter Subject Title" }));
    EXPECT_EQ(storedNote(3).first, "Apples");
    // The note clicked is the one shown, though the sort moved it.
    EXPECT_EQ(editor().titleBox()->text(), "Enter Subject Title");
    EXPECT_EQ(navigator().noteListView()->currentIndex().row(), 1);
    EXPECT_EQ(navigator().noteEditLine()->text(), "Enter Subject Title");

    clickNote(0);
    EXPECT_EQ(editor().titleBox()->text(), "Apples");
    editor().bodyBox()->setFocus();
    QTest::keyClicks(editor().bodyBox(), "red and green");
    EXPECT_TRUE(state().noteDirty);
    clickNote(1);
    EXPECT_EQ(storedNote(3).second, "red and green");
    EXPECT_EQ(editor().titleBox()->text(), "Enter Subject Title");
    EXPECT_FALSE(state().noteDirty);
}

// Ctrl+S keeps the note in the window and selected at its title place, so typing goes on
// in it; the list is in title order before and after.
TEST_F(ShellWindows, ASaveKeepsItsNoteShownAndSelectedAtItsTitlePlace)
{
    const auto selectedTitle
        = [this] { return navigator().noteListView()->currentIndex().data().toString(); };
    clickButton(AddButton);
    EXPECT_EQ(noteTitles(), (QStringList { "Enter Subject Title", "" }));
    QTest::keyClicks(editor().titleBox(), "Zulu");
    QTest::keyClick(editor().titleBox(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(noteTitles(), (QStringList { "Enter Subject Title", "Zulu" }));
    EXPECT_EQ(selectedTitle(), "Zulu");
    QTest::keyClicks(editor().titleBox(), " Bay");
    EXPECT_EQ(editor().titleBox()->text(), "Zulu Bay");

    clickButton(AddButton);
    QTest::keyClicks(editor().titleBox(), "Alpha");
    EXPECT_EQ(noteTitles(), (QStringList { "Enter Subject Title", "Zulu Bay", "" }));
    QTest::keyClick(editor().titleBox(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(noteTitles(), (QStringList { "Alpha", "Enter Subject Title", "Zulu Bay" }));
    EXPECT_EQ(selectedTitle(), "Alpha");
    EXPECT_EQ(editor().titleBox()->text(), "Alpha");
    EXPECT_EQ(storedNote(3).first, "Zulu Bay");
    EXPECT_EQ(storedNote(4).first, "Alpha");

    // In the result list the saved note stays, at its title place, though it no longer
    // matches.
    frame().searchBox()->setText("a");
    QTest::keyClick(frame().searchBox(), Qt::Key_Return);
    ASSERT_TRUE(navigator().resultListView()->isVisible());
    ASSERT_EQ(editor().titleBox()->text(), "Alpha");
    editor().titleBox()->selectAll();
    QTest::keyClicks(editor().titleBox(), "Yew");
    QTest::keyClick(editor().titleBox(), Qt::Key_S, Qt::ControlModifier);
    QStringList results;
    for (int row = 0; row < navigator().resultListView()->model()->rowCount(); ++row)
        results << navigator().resultListView()->model()->index(row, 0).data().toString();
    EXPECT_EQ(results, (QStringList { "Enter Subject Title", "Yew", "Zulu Bay" }));
    EXPECT_EQ(navigator().resultListView()->currentIndex().data().toString(), "Yew");
    EXPECT_EQ(editor().titleBox()->text(), "Yew");
}

TEST_F(ShellWindows, AddPutsTheWindowInEntryModeWithTheNewNoteLast)
{
    clickButton(AddButton);
    EXPECT_EQ(noteTitles(), (QStringList { "Enter Subject Title", "" }));
    EXPECT_TRUE(library().isNewNote(state().currentRecordNumber));
    EXPECT_EQ(state().currentRow, 2);
    EXPECT_EQ(state().currentRecordNumber, 3);
    EXPECT_EQ(editor().titleBox()->text(), "");
    EXPECT_EQ(editor().bodyBox()->toPlainText(), "");
    EXPECT_EQ(library().lastRecordNumber(), 3);
}

TEST_F(ShellWindows, DeleteButtonAsksAndOnlyOkDeletes)
{
    prompter.answers = { Answer::Cancel };
    clickButton(DeleteButton);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Click OK to delete this record. Cancel to abort.");
    EXPECT_EQ(prompter.shown[0].caption, "Warning! Confirm Delete...");
    EXPECT_EQ(noteTitles().size(), 1);

    prompter.answers = { Answer::Ok };
    clickButton(DeleteButton);
    EXPECT_TRUE(noteTitles().isEmpty());
    EXPECT_EQ(frame().statusPanel(1)->text(), " 0 Records");
    EXPECT_EQ(editor().titleBox()->text(), "");
    // No note is left to type into.
    EXPECT_FALSE(editor().titleBox()->isEnabled());
    EXPECT_FALSE(editor().bodyBox()->isEnabled());

    // The Edit menu deletes without asking; with no note left it says so.
    frame().action("deleteNote")->trigger();
    EXPECT_EQ(prompter.shown.back().text, "Please select a record");

    clickButton(AddButton);
    EXPECT_TRUE(editor().titleBox()->isEnabled());
    EXPECT_TRUE(editor().bodyBox()->isEnabled());
}

TEST_F(ShellWindows, CountersShowWhatIsUsedAndWhatRemains)
{
    editor().titleBox()->clear();
    QTest::keyClicks(editor().titleBox(), QString(59, 'x'));
    EXPECT_EQ(frame().statusPanel(0)->text(), "59 characters used (1 remaining)");

    editor().bodyBox()->clear();
    QTest::keyClicks(editor().bodyBox(), "ab");
    QTest::keyClick(editor().bodyBox(), Qt::Key_Return);
    // A line break is stored as CR LF and counts twice.
    EXPECT_EQ(frame().statusPanel(0)->text(), "4 characters used (11996 remaining)");

    // A save leaves the note and its counter as they are: typing goes on where it was.
    clickButton(AddButton);
    QTest::keyClicks(editor().titleBox(), "Apples");
    EXPECT_EQ(frame().statusPanel(0)->text(), "6 characters used (54 remaining)");
    clickButton(SaveButton);
    ASSERT_EQ(editor().titleBox()->text(), "Apples");
    EXPECT_EQ(frame().statusPanel(0)->text(), "6 characters used (54 remaining)");
}

// Keys that change no text leave the note unchanged: no save question, save stays off.
TEST_F(ShellWindows, OnlyAChangedTextMakesANoteOneToSave)
{
    for (QWidget *box : { static_cast<QWidget *>(editor().bodyBox()),
                          static_cast<QWidget *>(editor().titleBox()) }) {
        for (const int key : { Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Shift })
            QTest::keyClick(box, Qt::Key(key));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        EXPECT_FALSE(state().noteDirty);
        EXPECT_FALSE(frame().toolbarButtonEnabled(SaveButton));
    }
    QTest::keyClick(editor().bodyBox(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor().bodyBox(), "x");
    EXPECT_TRUE(state().noteDirty);
    EXPECT_TRUE(frame().toolbarButtonEnabled(SaveButton));
    QTest::keyClick(editor().bodyBox(), Qt::Key_Backspace);
    EXPECT_FALSE(state().noteDirty);
    EXPECT_FALSE(frame().toolbarButtonEnabled(SaveButton));
}

TEST_F(ShellWindows, TheTitleBoxTakesSixtyCharactersTypedOrPasted)
{
    editor().titleBox()->clear();
    QTest::keyClicks(editor().titleBox(), QString(70, 'x'));
    EXPECT_EQ(editor().titleBox()->text(), QString(60, 'x'));
    EXPECT_EQ(frame().statusPanel(0)->text(), "60 characters used (0 remaining)");

    editor().titleBox()->setText("Short");
    QTest::mouseClick(editor().titleBox(), Qt::LeftButton);
    editor().titleBox()->end(false);
    clipboard.content = std::string(70, 'y');
    frame().updateToolbar(0);
    frame().action("paste")->trigger();
    EXPECT_EQ(editor().titleBox()->text(), "Short" + QString(55, 'y'));
}

// Types text as a keyboard does, characters beyond ASCII included (a character beyond
// UTF-16's first plane as one key's two surrogates).
static void typeText(QWidget *box, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, text.mid(i, units), Qt::NoModifier);
        i += units - 1;
    }
}

// Greek, Japanese, Russian, emoji and a check mark typed: the boxes keep every character, the
// counter counts each as its reference, and the note is stored and shown again as typed.
TEST_F(ShellWindows, CharactersBeyondWindows1252AreKeptAsTyped)
{
    editor().titleBox()->clear();
    typeText(editor().titleBox(), QString::fromUtf8("Ωmega ✓"));
    EXPECT_EQ(editor().titleBox()->text(), QString::fromUtf8("Ωmega ✓"));
    EXPECT_EQ(frame().statusPanel(0)->text(), "19 characters used (41 remaining)");
    QTest::keyClick(editor().bodyBox(), Qt::Key_End, Qt::ControlModifier);
    typeText(editor().bodyBox(), QString::fromUtf8(" ß, 日本語, Русский, 😀"));
    EXPECT_TRUE(
        editor().bodyBox()->toPlainText().endsWith(QString::fromUtf8(" ß, 日本語, Русский, 😀")));
    ASSERT_TRUE(saveShownNote(app->ctx));
    EXPECT_EQ(storedNote(2).first, "&#937;mega &#10003;");
    EXPECT_TRUE(storedNote(2).second.ends_with(
        " \xDF, &#26085;&#26412;&#35486;, "
        "&#1056;&#1091;&#1089;&#1089;&#1082;&#1080;&#1081;, &#128512;"));
    EXPECT_EQ(noteTitles(), QStringList { QString::fromUtf8("Ωmega ✓") });
    EXPECT_EQ(editor().titleBox()->text(), QString::fromUtf8("Ωmega ✓"));
    EXPECT_FALSE(state().noteDirty);
}

// Eight Chinese characters take 64 stored characters: the title box keeps seven, typed or
// pasted, and never part of one.
TEST_F(ShellWindows, TheTitleBoxCutsBetweenWholeCharacters)
{
    const QString eight = QString::fromUtf8("日本語日本語日本");
    editor().titleBox()->clear();
    typeText(editor().titleBox(), eight);
    EXPECT_EQ(editor().titleBox()->text(), eight.left(7));
    EXPECT_EQ(frame().statusPanel(0)->text(), "56 characters used (4 remaining)");
    editor().titleBox()->setText("abc");
    editor().titleBox()->end(false);
    QApplication::clipboard()->setText(eight);
    editor().titleBox()->paste();
    EXPECT_EQ(editor().titleBox()->text(), "abc" + eight.left(7));
    editor().titleBox()->setText(QString(59, 'x'));
    editor().titleBox()->home(false);
    QApplication::clipboard()->setText(QString::fromUtf8("😀y"));
    editor().titleBox()->paste();
    EXPECT_EQ(editor().titleBox()->text(), QString(59, 'x'));
}

TEST_F(ShellWindows, PasteIntoANearlyFullBodyInsertsOnlyWhatFits)
{
    editor().setBody(std::string(11990, 'a'));
    QTest::mouseClick(editor().bodyBox()->viewport(), Qt::LeftButton);
    editor().bodyBox()->moveCursor(QTextCursor::End);
    EXPECT_EQ(state().focusTarget, 2);
    clipboard.content = "0123456789ABCDEFGHIJ";
    frame().updateToolbar(0);
    frame().action("paste")->trigger();
    const QString body = editor().bodyBox()->toPlainText();
    EXPECT_EQ(body.size(), 12000);
    EXPECT_TRUE(body.endsWith("a0123456789"));
    EXPECT_EQ(frame().statusPanel(0)->text(), "12000 characters used (0 remaining)");

    // Typing into a full body adds nothing.
    QTest::keyClicks(editor().bodyBox(), "z");
    EXPECT_EQ(editor().bodyBox()->toPlainText().size(), 12000);
}

TEST_F(ShellWindows, CopyTakesTheTitleSelectionAndEnablesPaste)
{
    QTest::mouseClick(editor().titleBox(), Qt::LeftButton);
    EXPECT_FALSE(frame().toolbarButtonEnabled(CopyButton));
    EXPECT_FALSE(frame().action("copy")->isEnabled());
    editor().titleBox()->setSelection(0, 5);
    clickButton(CopyButton);
    EXPECT_EQ(clipboard.content, "Enter");
    EXPECT_TRUE(frame().toolbarButtonEnabled(PasteButton));
    EXPECT_TRUE(frame().action("paste")->isEnabled());
}

TEST_F(ShellWindows, DoubleClickCopiesTheWordWithoutSpaces)
{
    QPlainTextEdit *body = editor().bodyBox();
    const QRect word = body->cursorRect(body->document()->find("temporary"));
    QTest::mouseDClick(body->viewport(), Qt::LeftButton, {}, word.center());
    EXPECT_EQ(clipboard.content, "temporary");
}

TEST_F(ShellWindows, DrawerSlidesOpenAndClosesWhenTheBodyIsClicked)
{
    editor().resize(editor().size());
    QTest::mouseClick(editor().tab(Jotlets::FilesDrawer), Qt::LeftButton);
    QWidget *drawer = editor().drawerPanel(Jotlets::FilesDrawer);
    EXPECT_TRUE(drawer->isVisible());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return editor().drawer(Jotlets::FilesDrawer).phase() == Drawer::Phase::Open; }));
    EXPECT_EQ(drawer->width(), twipsToPixels(4900));

    QTest::mouseClick(editor().bodyBox()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !editor().drawer(Jotlets::FilesDrawer).visible(); }));
    EXPECT_FALSE(drawer->isVisible());
}

TEST_F(ShellWindows, ToolbarFollowsTheModes)
{
    auto enabled = [&] {
        std::array<bool, TOOLBAR_BUTTONS> on {};
        for (int i = 0; i < TOOLBAR_BUTTONS; ++i)
            on[size_t(i)] = frame().toolbarButtonEnabled(i);
        return on;
    };
    // Mode 0 with a clean note and an empty clipboard.
    EXPECT_EQ(enabled(),
              (std::array<bool, 8> { true, false, true, true, false, false, false, true }));
    EXPECT_TRUE(frame().searchBox()->isEnabled());
    clipboard.content = "x";
    QTest::keyClicks(editor().titleBox(), "!");
    frame().updateToolbar(0);
    EXPECT_EQ(enabled(),
              (std::array<bool, 8> { true, true, true, true, false, true, false, true }));

    // The calculator keeps the print button for its history; the panel's words about the
    // notes go.
    frame().setNotesPanel("The search found 0 matching records.");
    frame().switchModule(2);
    EXPECT_EQ(frame().notesPanelText(), "");
    EXPECT_EQ(enabled(),
              (std::array<bool, 8> { true, false, false, false, false, false, false, true }));
    EXPECT_FALSE(frame().searchBox()->isEnabled());
    EXPECT_FALSE(editor().isVisible());

    frame().updateToolbar(1);
    EXPECT_EQ(enabled(),
              (std::array<bool, 8> { true, false, false, false, false, false, false, false }));

    // Back to the note window: the unsaved edit is still there.
    frame().switchModule(0);
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(state().noteDirty);
    EXPECT_EQ(editor().titleBox()->text(), "Enter Subject Title!");
}

TEST_F(ShellWindows, TheFrameStopsShrinkingWhereItsPanelsStillStandSideBySide)
{
    frame().resize(250, 200);
    TRY_EXPECT_EQ(frame().width(), 640);
    EXPECT_LE(navigator().geometry().right(), editor().geometry().left());
    EXPECT_GT(editor().titleBox()->width(), 0);
    EXPECT_GT(editor().bodyBox()->height(), 0);
    // Every module window stands whole beside the navigator.
    for (int module : { CategoryModule, CalculatorModule, OptionsModule }) {
        frame().switchModule(module);
        for (QWidget *window : { static_cast<QWidget *>(frame().categoryManager()),
                                 static_cast<QWidget *>(frame().calculator()),
                                 static_cast<QWidget *>(frame().optionsWindow()) })
            if (window->isVisible()) {
                EXPECT_LE(window->geometry().bottom(), window->parentWidget()->height() - 1)
                    << window->objectName().toStdString();
            }
    }
}

TEST_F(ShellWindows, NavigatorWidthFollowsTheFrameWidth)
{
    frame().resize(640, 600);
    // 640 pixels are 9600 twips: 2400 + (9600 - 8400) / 10 = 2520 twips, 168 pixels.
    TRY_EXPECT_EQ(navigator().width(), 168);
    EXPECT_EQ(editor().x(), 168);
    // The note window takes the frame's outer width less the navigator's and 140 twips.
    const int outer = pixelsToTwips(frame().frameGeometry().width());
    EXPECT_EQ(editor().width(), twipsToPixels(outer - 2520 - 140));
    EXPECT_EQ(editor().height(), navigator().height());

    // The date and the time take their shares of the new inner width, also when the frame
    // shrinks; the count what its largest text needs, and the messages panel the rest.
    frame().resize(1200, 700);
    TRY_EXPECT_EQ(frame().statusPanel(2)->width(), twipsToPixels(2700));
    frame().resize(1000, 560);
    TRY_EXPECT_EQ(frame().statusPanel(2)->width(), twipsToPixels(2250));
    const QLabel *count = frame().statusPanel(1);
    EXPECT_GT(count->contentsRect().width(),
              count->fontMetrics().horizontalAdvance(" 32766 Records"));
    int used = 0;
    for (int i = 0; i < 4; ++i)
        used += frame().statusPanel(i)->width();
    EXPECT_GE(used, 1000 - 40);
    EXPECT_LE(used, 1000);

    // On a narrow frame the messages panel gives way, so no panel covers its neighbour.
    frame().resize(520, 560);
    frame().setNotesPanel("There are 4 records in the Getting Started category");
    const auto covered = [&] {
        std::vector<int> panels; // each panel drawn over its right neighbour or the frame's edge
        for (int i = 0; i < 4; ++i) {
            const int right = frame().statusPanel(i)->geometry().right();
            if (right > (i < 3 ? frame().statusPanel(i + 1)->geometry().left() : frame().width()))
                panels.push_back(i);
        }
        return panels;
    };
    TRY_EXPECT_EQ(covered(), std::vector<int> {});
}

struct ExitCase
{
    const char *name;
    Answer answer;
    bool closes;
    std::string storedBody;
};

class ExitQuestion : public ShellWindows, public testing::WithParamInterface<ExitCase>
{
};

// The window starts on the temporary library: its own question is the one asked, and Yes
// keeps the note under a name of the user's.
TEST_P(ExitQuestion, SavesDiscardsOrStays)
{
    const ExitCase c = GetParam();
    editor().bodyBox()->setPlainText("changed");
    prompter.answers = { c.answer };
    files.saveAnswers = { dir / "Kept.dvk" };
    EXPECT_EQ(frame().close(), c.closes);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "The Temp file will not be saved. Do you want to save this file?");
    EXPECT_EQ(frame().isVisible(), !c.closes);
    EXPECT_EQ(storedNote(2).second, c.storedBody);
    if (c.closes) {
        EXPECT_TRUE(settings.value("Software\\Orvilon\\Kestrane\\Options", "Op4").has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitQuestion,
    testing::Values(ExitCase { "YesSavesAndCloses", Answer::Yes, true, "changed" },
                    ExitCase { "NoDiscardsAndCloses", Answer::No, true,
                               "This is a temporary file. Please save with a new name." },
                    ExitCase { "CancelStays", Answer::Cancel, false,
                               "This is a temporary file. Please save with a new name." }),
    [](const testing::TestParamInfo<ExitCase> &info) { return std::string(info.param.name); });
