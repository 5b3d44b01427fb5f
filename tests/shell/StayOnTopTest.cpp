// The stay-on-top setting around dialogs.
#include "state/StayOnTop.h"

#include "Fakes.h"

#include <gtest/gtest.h>

namespace kestrane::test {
namespace {

TEST(StayOnTop, DialogsStandAboveTheFrameWhichIsTopmostAgainAfterwards)
{
    // Dialogs go topmost under either setting. Only with the setting on is the frame first sent to
    // the bottom and then put back on top after them by frameOnTopAgain.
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

} // namespace
} // namespace kestrane::test
