// The stay-on-top setting around dialogs, and the protected library this version refuses.
#include "state/StayOnTop.h"

#include "Fakes.h"
#include "Libraries.h"
#include "shell/OpenLibrary.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

TEST(StayOnTop, DialogsStandAboveTheFrameWhichIsTopmostAgainAfterwards)
{
    for (const int setting : { 0, 1 }) {
        TestSession t;
        t.state.stayOnTop = setting;
        dialogOpening(t.ctx, AppWindow::About, true);
        dialogOpening(t.ctx, AppWindow::Libname, false);
        frameOnTopAgain(t.ctx);
        const std::vector<AppWindow> bottom
            = setting ? std::vector { AppWindow::Frame } : std::vector<AppWindow> {};
        std::vector<AppWindow> topmost { AppWindow::About, AppWindow::Libname };
        if (setting)
            topmost.push_back(AppWindow::Frame);
        EXPECT_EQ(t.desktop.bottom, bottom) << setting;
        EXPECT_EQ(t.desktop.topmost, topmost) << setting;
    }
}

TEST(ProtectedLibrary, IsRefusedPlainlyAndTheTemporaryLibraryOpens)
{
    TestSession t;
    refuseProtectedLibrary(t.ctx, "Locked.dvk");
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].caption, "Protected Library");
    EXPECT_NE(t.prompter.shown[0].text.find("\"Locked.dvk\" is protected"), std::string::npos);
    EXPECT_EQ(t.state.currentFileTitle, "Temp.dvk");
    EXPECT_TRUE(t.session.frame.visible);
    EXPECT_EQ(t.session.navigator.noteList.size(), 1u);
}

} // namespace
} // namespace kestrane::test
