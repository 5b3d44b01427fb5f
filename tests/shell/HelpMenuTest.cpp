/*
 * Tests the help menu against fake desktop and prompter objects. Help pages open from the AppHelp
 * folder under the program folder. The update check reports the package manager only when no
 * Update file exists there. A page the desktop cannot open shows its error and leaves the frame
 * unminimised; only a successful open minimises it.
 */
#include "shell/HelpMenu.h"

#include "BuildInfo.h"
#include "Fakes.h"

#include <gtest/gtest.h>

using namespace kestrane;

TEST(HelpMenu, PagesOpenFromTheProgramFolder)
{
    test::TestSession t;
    t.desktop.program = "/opt/kestrane/";
    openHelpPage(t.ctx, HelpPage::Start);
    openHelpPage(t.ctx, HelpPage::Uninstall);
    openHelpPage(t.ctx, HelpPage::Licence);
    // Each page maps to a fixed file under AppHelp, with the program folder used as the prefix as
    // given.
    EXPECT_EQ(t.desktop.opened,
              (std::vector<std::string> { "/opt/kestrane/AppHelp/Default.htm",
                                          "/opt/kestrane/AppHelp/h9.htm",
                                          "/opt/kestrane/AppHelp/h5.htm" }));
}

TEST(HelpMenu, WithoutAnUpdaterTheUserLearnsWhereUpdatesComeFrom)
{
    test::TestSession t;
    t.desktop.program = t.dir.path();
    checkForUpdates(t.ctx);
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text,
              "Updates to Kestrane come through your system's package manager.");
    EXPECT_EQ(t.prompter.shown[0].caption, "Check for Updates");

    test::writeFileBytes(t.dir / "Update", "#!/bin/sh\n");
    checkForUpdates(t.ctx);
    // Once an Update file exists in the program folder, no further message is shown.
    EXPECT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.desktop.started, (std::vector<std::string> { "Update", "Update" }));
}

TEST(HelpMenu, APageTheDesktopCannotOpenIsToldAndTheFrameStays)
{
    test::TestSession t;
    t.desktop.openFailure = "the desktop's opener (xdg-open) ended with status 3";
    openHomePage(t.ctx);
    openHelpPage(t.ctx, HelpPage::Start);
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_EQ(t.prompter.shown[0].text,
              std::string("Kestrane could not open ") + build::HOME_PAGE
                  + ".\nthe desktop's opener (xdg-open) ended with status 3");
    EXPECT_FALSE(t.session.frame.minimised);

    t.desktop.openFailure.clear();
    openHomePage(t.ctx);
    EXPECT_EQ(t.prompter.shown.size(), 2u);
    // A successful open shows no new message and minimises the frame.
    EXPECT_TRUE(t.session.frame.minimised);
}
