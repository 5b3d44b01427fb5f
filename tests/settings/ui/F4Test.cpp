/*
 * Tests the options window as the options view of a context whose other parts are fakes. The
 * fixture attaches the window, runs start-up and shows it, in that order, so every test starts
 * from the default or stored choices. Its radio buttons, boxes and colour buttons change only the
 * previews. Apply (Command2) sends a look to the targets, stores the options and acts on the
 * desktop.
 */
#include "settings/ui/F4.h"

#include "AppearanceFakes.h"
#include "Fakes.h"
#include "MemorySettings.h"
#include "platform/Fonts.h"
#include "settings/basRegistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kestrane {
namespace {

class OptionsWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        // Attaching comes first; start-up then writes the stored choices into the window, which
        // ctx names as its options view.
        window.attach(ctx);
        readAppearanceSettings(state, settings);
        applyStartupAppearance(ctx);
        window.show();
    }

    template <typename Control> Control *control(const char *name)
    {
        auto *found = window.findChild<Control *>(name);
        // ASSERT cannot be used in a function that returns a value, so a missing control fails the
        // test and nullptr is returned.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A click near the left edge, where an option's circle or a box's square is.
    void click(const char *name)
    {
        QAbstractButton *button = control<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // The previews paint their background with the Window role.
    QColor previewBack(Preview p) { return window.preview(p)->palette().color(QPalette::Window); }
    SettingValue stored(const char *name) { return readSetting(settings, OPTIONS_KEY, name); }

    AppState state;
    F4 window;
    test::RecordingTargets targets;
    test::MemorySettings settings;
    test::TestDesktop desktop;
    test::ScriptedColours colours;
    // ctx is declared last, so the window and the fakes it refers to are built before it.
    AppearanceContext ctx { state, window, targets, settings, desktop, colours };
};

TEST_F(OptionsWindow, ShowsTheDefaultsOnTheFirstStart)
{
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_EQ(control<QRadioButton>("Option1")->text(), "Arial (Default)");
    EXPECT_TRUE(control<QRadioButton>("Option6")->isChecked());
    EXPECT_EQ(control<QRadioButton>("Option6")->text(), "Medium (Default)");
    EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());
    // The title preview shows a short sample text.
    EXPECT_EQ(window.preview(Preview::Title)->text(), " a ");
    EXPECT_EQ(window.preview(Preview::Title)->palette().color(QPalette::WindowText),
              QColor(0, 0, 255));
    EXPECT_EQ(previewBack(Preview::Note), QColor(255, 255, 192));
    EXPECT_EQ(window.preview(Preview::Note)->font().family(), installedFamily("Arial"));
    // The note preview uses the body size, 10 by default.
    EXPECT_EQ(window.preview(Preview::Note)->font().pointSizeF(), 10);
}

TEST_F(OptionsWindow, FaceAndSizeChangeOnlyThePreviewsUntilApply)
{
    const size_t looks = targets.looks.size();
    click("Option3");
    click("Option7");
    EXPECT_EQ(window.preview(Preview::Title)->font().family(), installedFamily("Courier"));
    // Option7 is size 12, and the note preview shows it at once.
    EXPECT_EQ(window.preview(Preview::Note)->font().pointSizeF(), 12);
    EXPECT_EQ(targets.looks.size(), looks);
    // No look has been sent and the state's face is unchanged until Apply.
    EXPECT_EQ(state.fontName, "Arial");

    click("Command2");
    ASSERT_EQ(targets.looks.size(), looks + 1);
    EXPECT_EQ(targets.looks.back().face, "Courier");
    // The title is 14, which is the chosen 12 plus 2.
    EXPECT_EQ(targets.looks.back().titlePoints, 14);
    EXPECT_EQ(stored("Op5"), SettingValue(std::string("Courier")));
    EXPECT_EQ(stored("Op10"), SettingValue(int32_t(12)));
}

TEST_F(OptionsWindow, ColourButtonsColourThePreviewsAndCancelChangesNothing)
{
    // The first answer goes to the background button and the nullopt cancels the title-text
    // button.
    colours.answers = { 255, std::nullopt };
    click("Command6");
    // 255 shows as red because the low byte holds red.
    EXPECT_EQ(previewBack(Preview::Title), QColor(255, 0, 0));
    EXPECT_EQ(previewBack(Preview::Note), QColor(255, 0, 0));
    click("Command4");
    EXPECT_EQ(window.preview(Preview::Title)->palette().color(QPalette::WindowText),
              QColor(0, 0, 255));
    // This is BLUE's stored value, so the cancelled dialog left it unchanged.
    EXPECT_EQ(state.titleTextColor, 16711680);
    EXPECT_EQ(state.backgroundColor, 255);
}

TEST_F(OptionsWindow, TheStayOnTopBoxTakesEffectAtApply)
{
    click("Check1");
    EXPECT_EQ(state.stayOnTop, -1);
    EXPECT_TRUE(desktop.topmost.empty());
    click("Command2");
    EXPECT_EQ(state.stayOnTop, 1);
    EXPECT_EQ(desktop.topmost, (std::vector<AppWindow> { AppWindow::Frame }));
    click("Check1");
    click("Command2");
    EXPECT_EQ(desktop.topmostEnded, (std::vector<AppWindow> { AppWindow::Frame }));
    EXPECT_TRUE(desktop.bottom.empty());
}

TEST_F(OptionsWindow, ResetSelectsTheDefaultsAndUnticksItself)
{
    click("Option4");
    click("Option5");
    // Check2 is the reset box; it is ticked after a face and a size have been picked.
    click("Check2");
    click("Command2");
    // The reset overrides the picks made in the same Apply.
    EXPECT_TRUE(control<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Option6")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(targets.looks.back().face, "Arial");
    EXPECT_EQ(targets.looks.back().bodyPoints, 10);
}

TEST_F(OptionsWindow, CloseAndItsMenuItemCloseTheWindow)
{
    QSignalSpy closed(&window, &F4::closed);
    click("Command1");
    window.fileMenu()->findChild<QAction *>("MnuFileClose")->trigger();
    // Both the button and the menu item emit closed, which gives a count of 2.
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(window.fileMenu()->title(), "File");
}

TEST(OptionsWindowAtStart, ShowsTheStoredChoices)
{
    test::MemorySettings settings;
    writeSetting(settings, OPTIONS_KEY, "Op5", std::string("Courier"));
    // A stored 0 is black and counts as a choice.
    writeSetting(settings, OPTIONS_KEY, "Op6", int32_t(0));
    // A stored 8 selects Option5.
    writeSetting(settings, OPTIONS_KEY, "Op10", int32_t(8));
    writeSetting(settings, OPTIONS_KEY, "Op11", int32_t(1));
    AppState state;
    F4 window;
    test::RecordingTargets targets;
    test::TestDesktop desktop;
    test::ScriptedColours colours;
    AppearanceContext ctx { state, window, targets, settings, desktop, colours };
    readAppearanceSettings(state, settings);
    applyStartupAppearance(ctx);
    EXPECT_TRUE(window.findChild<QRadioButton *>("Option3")->isChecked());
    EXPECT_TRUE(window.findChild<QRadioButton *>("Option5")->isChecked());
    EXPECT_TRUE(window.findChild<QCheckBox *>("Check1")->isChecked());
    EXPECT_EQ(window.preview(Preview::Title)->font().family(), installedFamily("Courier"));
    // The previews use the chosen size itself, 8, not the larger size the title box would get.
    EXPECT_EQ(window.preview(Preview::Title)->font().pointSizeF(), 8);
}

} // namespace
} // namespace kestrane
