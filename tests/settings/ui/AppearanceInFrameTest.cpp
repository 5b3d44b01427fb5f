// The appearance in the program: what the first start shows, the options module opened from
// the navigator and the Options menu, Apply reaching the note window and the lists, and the
// choices found again at the next start.
#include "Libraries.h"
#include "ShellWindowFixture.h"
#include "TryExpect.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "security/LibraryPassword.h"
#include "security/ui/Password.h"
#include "security/ui/Security.h"
#include "settings/basRegistry.h"
#include "settings/ui/F4.h"
#include "shell/ModuleBars.h"
#include "shell/ui/Libname.h"

#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace kestrane::test {
namespace {

// Runs the whole program through the shell fixture. The options window is the frame's F4, and
// settings, colours and desktop are the fixture's store, scripted colour answers and window-order
// recorder.
class AppearanceInFrame : public ShellWindows
{
protected:
    F4 &options() { return *frame().optionsWindow(); }
    void click(const char *name)
    {
        auto *button = options().findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr) << name;
        // The click lands 6 pixels in at mid-height, on an option's circle or a box's square.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    void openOptionsModule()
    {
        QTest::mouseClick(navigator().moduleBar(OptionsModule), Qt::LeftButton);
    }
    // The fonts' sizes of the title, the body, the note list, the category tree and a drawer tree.
    std::array<double, 5> sizes()
    {
        // The order here matches the arrays compared below: title, body, note list, category tree
        // and files drawer tree.
        return { editor().titleBox()->font().pointSizeF(), editor().bodyBox()->font().pointSizeF(),
                 navigator().noteListView()->font().pointSizeF(),
                 navigator().categoryTree()->font().pointSizeF(),
                 editor().tree(Jotlets::FilesDrawer)->font().pointSizeF() };
    }
    QStringList visibleMenus()
    {
        QStringList titles;
        // Hidden menus stay in the menu bar's action list, so only the visible ones are collected.
        for (QAction *menu : frame().menuBar()->actions())
            if (menu->isVisible())
                titles << menu->text();
        return titles;
    }
    SettingValue stored(const char *name) { return readSetting(settings, OPTIONS_KEY, name); }
};

TEST_F(AppearanceInFrame, TheFirstStartShowsTheDefaultLookAndStoresNothing)
{
    // Defaults are 12 for the title, 10 for the body and 8 for each list.
    EXPECT_EQ(sizes(), (std::array<double, 5> { 12, 10, 8, 8, 8 }));
    EXPECT_EQ(editor().titleBox()->font().family(), installedFamily("Arial"));
    EXPECT_EQ(editor().bodyBox()->font().family(), installedFamily("Arial"));
    EXPECT_EQ(editor().titleBox()->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(editor().titleBox()->palette().color(QPalette::Base), QColor(255, 255, 192));
    EXPECT_EQ(editor().bodyBox()->palette().color(QPalette::Base), QColor(255, 255, 192));
    // The body text follows the platform's text colour, the system colour that WINDOW_TEXT names.
    EXPECT_EQ(editor().bodyBox()->palette().color(QPalette::Text),
              QGuiApplication::palette().color(QPalette::Text));
    EXPECT_EQ(stored("Op5"), SettingValue(std::string()));
    EXPECT_EQ(stored("Op6"), SettingValue(std::string()));
}

TEST_F(AppearanceInFrame, TheOptionsBarOpensTheWindowAndCloseBringsBackTheNote)
{
    openOptionsModule();
    EXPECT_TRUE(options().isVisible());
    EXPECT_FALSE(editor().isVisible());
    // While the options window replaces the note, Add and Print are disabled.
    EXPECT_FALSE(frame().toolbarButtonEnabled(AddButton));
    EXPECT_FALSE(frame().toolbarButtonEnabled(PrintButton));
    // Only the options window's own File menu shows; the note window's File menu is captioned
    // "&File".
    EXPECT_EQ(visibleMenus(), QStringList({ "File" }));
    EXPECT_EQ(options().fileMenu()->actions().front()->text(), "Close Options Module");

    // Command1 is Close.
    click("Command1");
    EXPECT_FALSE(options().isVisible());
    EXPECT_TRUE(editor().isVisible());
    // The note window comes back with the toolbar and menus it works with.
    EXPECT_TRUE(frame().toolbarButtonEnabled(AddButton));
    EXPECT_EQ(visibleMenus().front(), "&File");

    openOptionsModule();
    // The first File item closes the module just as Close does.
    options().fileMenu()->actions().front()->trigger();
    EXPECT_TRUE(editor().isVisible());
    EXPECT_TRUE(frame().toolbarButtonEnabled(PrintButton));
}

TEST_F(AppearanceInFrame, ChangeAppearancePlacesTheWindowLevelWithTheNavigator)
{
    frame().resize(640, 600);
    // The navigator's 2520 twips is the left edge that both positions below are measured from.
    TRY_EXPECT_EQ(navigator().width(), twipsToPixels(2520));
    // centred is half of the frame width in twips left after taking off 2520 and 4800. A frame
    // 9600 twips wide gives (9600 - 7320) / 2 = 1140.
    const int centred = (pixelsToTwips(frame().frameGeometry().width()) - (2520 + 4800)) / 2;
    // Before any trigger, the window sits 160 twips left of the navigator edge. With centred at
    // 1140 that puts it at 3500.
    EXPECT_EQ(options().pos(), twipsPoint(2520 - 160 + centred, 0));
    frame().action("changeAppearance")->trigger();
    EXPECT_TRUE(options().isVisible());
    // The menu action places it 120 twips left of the edge instead, which would be 3540 in that
    // example.
    EXPECT_EQ(options().pos(), twipsPoint(2520 - 120 + centred, 0));
}

TEST_F(AppearanceInFrame, LargeAppliedReachesTheNoteAndTheListsAndIsFoundAtTheNextStart)
{
    openOptionsModule();
    click("Option4");
    // Option7 picks size 12, as Op10 shows below.
    click("Option7");
    // The low byte holds red, so 0x00FFC0C0 means red C0, green C0 and blue FF, the lilac checked
    // below.
    colours.answers = { 0x00FFC0C0 };
    // Command6 chooses the background and Command2 applies.
    click("Command6");
    click("Command2");
    // Size 12 gives 14 for the title, 12 for the body and 10 for every list.
    EXPECT_EQ(sizes(), (std::array<double, 5> { 14, 12, 10, 10, 10 }));
    EXPECT_EQ(editor().bodyBox()->font().family(), installedFamily("Comic Sans MS"));
    // The face also reaches controls outside the note, such as the search box.
    EXPECT_EQ(frame().searchBox()->font().family(), installedFamily("Comic Sans MS"));
    // The background reaches the title box, the body and the pad behind them.
    const QColor lilac(0xC0, 0xC0, 0xFF);
    EXPECT_EQ(editor().titleBox()->palette().color(QPalette::Base), lilac);
    EXPECT_EQ(editor().bodyBox()->palette().color(QPalette::Base), lilac);
    // The pixel is sampled from a grab, so this checks what is painted and not only the palette.
    EXPECT_EQ(editor().grab().toImage().pixelColor(twipsToPixels(300), twipsToPixels(700)), lilac);
    EXPECT_EQ(stored("Op5"), SettingValue(std::string("Comic Sans MS")));
    EXPECT_EQ(stored("Op9"), SettingValue(int32_t(0x00FFC0C0)));
    EXPECT_EQ(stored("Op10"), SettingValue(int32_t(12)));

    // The app is destroyed and rebuilt over the same settings store, which acts as a restart.
    app.reset();
    SetUp();
    EXPECT_EQ(sizes(), (std::array<double, 5> { 14, 12, 10, 10, 10 }));
    // The stored face and size select their radio buttons again.
    EXPECT_TRUE(options().findChild<QRadioButton *>("Option4")->isChecked());
    EXPECT_TRUE(options().findChild<QRadioButton *>("Option7")->isChecked());
    EXPECT_EQ(editor().bodyBox()->palette().color(QPalette::Base), lilac);
    // After a restart the title box shows its own background again.
    EXPECT_EQ(editor().titleBox()->palette().color(QPalette::Base), QColor(255, 255, 192));
}

TEST_F(AppearanceInFrame, OpeningADialogAppliesTheChoicesOfTheOptionsWindow)
{
    openOptionsModule();
    click("Option3");
    // Option3 is chosen, and the window is then closed without Apply.
    click("Command1");
    // Nothing is stored while the choice is unapplied.
    EXPECT_EQ(stored("Op5"), SettingValue(std::string()));
    frame().action("newFile")->trigger();
    // Opening the new-file dialog applies the pending choices first.
    EXPECT_EQ(stored("Op5"), SettingValue(std::string("Courier")));
    EXPECT_EQ(editor().titleBox()->font().family(), installedFamily("Courier"));
    // This closes the dialog that newFile opened.
    frame().libnameDialog()->close();
}

TEST_F(AppearanceInFrame, OpeningTheSecurityDialogAppliesTheChoicesToo)
{
    openOptionsModule();
    click("Option3");
    click("Command1");
    frame().action("setPassword")->trigger();
    EXPECT_EQ(stored("Op5"), SettingValue(std::string("Courier")));
    frame().securityDialog()->close();
}

TEST_F(AppearanceInFrame, ThePasswordPromptTakesTheFaceWhenItOpens)
{
    openOptionsModule();
    click("Option3");
    click("Command1");
    const std::string locked = dir / "Locked.dvk";
    // A one-note library is protected with a password, so opening it brings up the prompt.
    writeLibraryFile(locked, { { "Note", "" } });
    storeLibraryPassword(locked, "pw", "");
    files.openAnswers = { locked };
    frame().action("openFile")->trigger();
    ASSERT_TRUE(app->password.isVisible());
    // The prompt shows the face chosen in the options window even though Apply was never clicked.
    EXPECT_EQ(app->password.passwordBox()->font().family(), installedFamily("Courier"));
}

TEST_F(AppearanceInFrame, StayOnTopIsKeptOnlyOnceApplied)
{
    openOptionsModule();
    // Check1 is the stay-on-top box.
    click("Check1");
    click("Command2");
    EXPECT_EQ(desktop.topmost.back(), AppWindow::Frame);
    EXPECT_EQ(stored("Op11"), SettingValue(int32_t(1)));
    click("Check1");
    click("Command2");
    // The second Apply, now unticked, releases the topmost state.
    EXPECT_EQ(desktop.topmostEnded, (std::vector<AppWindow> { AppWindow::Frame }));
    EXPECT_EQ(stored("Op11"), SettingValue(int32_t(0)));
}

} // namespace
} // namespace kestrane::test
