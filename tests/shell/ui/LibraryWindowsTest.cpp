/*
 * Drives the frame's library and help windows through the ShellWindows fixture: the new-library
 * dialog from its menu trigger to the files it writes, the About window, the Help items, the menu
 * bar's enabled and disabled commands with their shortcuts, and reloading after the library file
 * changed on disk. Each test reaches widgets through frame(). It reads results from the fixture's
 * fakes (prompter.shown, desktop.opened) and from state() and library().
 */
#include "ShellWindowFixture.h"

#include "BuildInfo.h"
#include "formats/LibraryFile.h"
#include "shell/ui/About.h"
#include "shell/ui/Libname.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <filesystem>

using namespace kestrane;
using kestrane::test::ShellWindows;

TEST_F(ShellWindows, NewLibraryDialogLeavesTheFrameUsableAndCreatesTheLibrary)
{
    // With the frame at the screen's corner, a dialog centred on the frame would fail the
    // screen-centre check below.
    frame().move(0, 0);
    frame().action("newFile")->trigger();
    Libname *dialog = frame().libnameDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    // No modal widget at all means the frame still takes input while the dialog is open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Centred on the screen, wherever the frame stands.
    const QPoint offCentre
        = dialog->geometry().center() - dialog->screen()->availableGeometry().center();
    // Allows a few pixels of rounding: an offset of (2, 2) passes, (3, 2) fails.
    EXPECT_LE(offCentre.manhattanLength(), 4);

    // Blanks only are refused like an empty name, and the dialog stays.
    QTest::keyClicks(dialog->nameBox(), "   ");
    // Three blanks get the same message as an empty name, read from the last prompt the fake
    // prompter recorded.
    dialog->ok();
    EXPECT_EQ(prompter.shown.back().text, "Please enter a library name.");
    EXPECT_TRUE(dialog->isVisible());

    dialog->nameBox()->setText("Notes");
    dialog->ok();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(frame().windowTitle(), "Kestrane - Notes.dvk");
    // The file names are appended directly, so libraryRootPath is expected to end with a
    // separator.
    const std::string root = state().libraryRootPath;
    // The new library file is expected at 24800 bytes, with a category log in a "Notes Library"
    // folder beside it.
    EXPECT_EQ(std::filesystem::file_size(root + "Notes.dvk"), 24800u);
    EXPECT_TRUE(std::filesystem::exists(root + "Notes Library/category.log"));
    // A new library starts with one note holding the placeholder title and body.
    EXPECT_EQ(noteTitles(), QStringList { "Enter Subject Title" });
    EXPECT_EQ(editor().bodyBox()->toPlainText(), "Enter notes here.");
}

TEST_F(ShellWindows, AboutShowsTheVersionAndClosesOnAClick)
{
    frame().action("about")->trigger();
    About *about = frame().aboutWindow();
    ASSERT_TRUE(about->isVisible());
    QStringList texts;
    // Gathers every label's text, so the test does not depend on which label holds which line.
    for (const QLabel *label : about->findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Kestrane"));
    EXPECT_TRUE(texts.contains(QString("Version ") + build::VERSION));
    // A left click anywhere on the window closes it.
    QTest::mouseClick(about, Qt::LeftButton);
    EXPECT_FALSE(about->isVisible());
}

TEST_F(ShellWindows, HelpItemsOpenThePagesBesideTheProgram)
{
    frame().action("helpPage")->trigger();
    frame().action("licence")->trigger();
    frame().action("homePage")->trigger();
    // Paths are expected in trigger order: the two help pages under the fixture's dir, then the
    // home page.
    EXPECT_EQ(desktop.opened,
              (std::vector<std::string> { dir / "AppHelp/Default.htm", dir / "AppHelp/h5.htm",
                                          build::HOME_PAGE }));
    // Opening a page also minimizes the frame.
    EXPECT_TRUE(frame().isMinimized());
}

// Save, copy and paste share the toolbar's actions: with a clean note, no selection and an
// empty clipboard they are off in the menu too.
TEST_F(ShellWindows, MenusOfferBuiltCommandsAndKeepTheOthersDisabled)
{
    QStringList disabled;
    QStringList enabled;
    // Held in a std::function so the lambda can call itself. It skips separators and hidden items
    // and descends only into enabled submenus, so items under a disabled menu land in neither
    // list. Both lists follow menu order, depth first.
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &items) {
        for (QAction *item : items) {
            if (item->isSeparator() || !item->isVisible())
                continue;
            (item->isEnabled() ? enabled : disabled) << item->text();
            if (item->menu() && item->isEnabled())
                walk(item->menu()->actions());
        }
    };
    walk(frame().menuBar()->actions());
    // With a clean note, no selection and an empty clipboard, exactly these three are off.
    EXPECT_EQ(disabled, (QStringList { "&Save Note", "&Copy", "&Paste" }));
    EXPECT_EQ(enabled,
              (QStringList { "&File",
                             "&New File",
                             "&Open File",
                             "&Save File As",
                             "&Add Notes From Another Kestrane File",
                             "&Import",
                             "&Paste Copied Text",
                             "&Import Tab Delimited File",
                             "&Export",
                             "&Export Tab Delimited File",
                             "Export Tab Delimited File (&UTF-8)",
                             "&Print Current Record",
                             "Print Pre&view",
                             "E&xit",
                             "&Edit",
                             "&Category Manager",
                             "&Add Note",
                             "&Delete Note",
                             "Res&tore Deleted Notes...",
                             "&Search",
                             "&Reset Search",
                             "&Security",
                             "&Set Password",
                             "&Options",
                             "&Calculator",
                             "&Default Startup Size",
                             "&Change Appearance",
                             "&Help",
                             "&Help With Kestrane",
                             "&Open Example File",
                             "&Check for Updates",
                             "&Uninstall Instructions",
                             "&View License Agreement",
                             "&Kestrane on the Web",
                             "&About Kestrane" }));

    // Each entry pairs an action name with the key sequence its shortcut must equal.
    const struct
    {
        const char *action;
        QKeySequence keys;
    } shortcuts[]
        = { { "openFile", QKeySequence("Ctrl+O") },    { "addNote", QKeySequence("Ctrl+N") },
            { "saveNote", QKeySequence("Ctrl+S") },    { "exit", QKeySequence("Ctrl+Q") },
            { "printRecord", QKeySequence("Ctrl+P") }, { "focusSearch", QKeySequence("Ctrl+F") } };
    for (const auto &s : shortcuts)
        EXPECT_EQ(frame().action(s.action)->shortcut(), s.keys) << s.action;
}

TEST_F(ShellWindows, BackAtTheFrontTheWindowShowsWhatAnotherProgramWrote)
{
    const std::string path = library().paths().file;
    {
        // Another program retitles the note in the file.
        LibraryFile file(path, LibraryFile::Mode::ReadWrite);
        // Record 2 is the library's only note, the one the list and editor show.
        NoteRecord record = file.readRecord(2);
        storeText(record.title, "Changed elsewhere", FieldKind::Shifted);
        file.writeRecord(2, record);
        file.close();
    }
    QEvent activate(QEvent::WindowActivate);
    // WindowActivate is sent straight to the frame rather than raising a real window; QTRY_COMPARE
    // then polls until the reload shows.
    QApplication::sendEvent(&frame(), &activate);
    QTRY_COMPARE(noteTitles(), QStringList { "Changed elsewhere" });
    EXPECT_EQ(editor().titleBox()->text(), "Changed elsewhere");
}
