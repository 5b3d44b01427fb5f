/*
 * Tests for Drawer, a sliding panel driven by open, close, hide and repeated tick calls. tick
 * returns true while the drawer is still moving. width and phase give its state after each step,
 * and visible tells whether it is shown. closesAt tells whether a press position closes the
 * drawer.
 */
#include "shell/Drawers.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {
// The count includes the last call, the one that returns false, so 25 means 24 calls returned
// true.
int ticksUntilStopped(Drawer &drawer)
{
    int ticks = 1;
    while (drawer.tick())
        ++ticks;
    return ticks;
}
} // namespace

TEST(Drawer, OpensIn25TicksAndClosesIn25)
{
    Drawer drawer;
    // Opening starts at width 100 before any tick.
    drawer.open();
    EXPECT_EQ(drawer.width(), 100);
    EXPECT_EQ(ticksUntilStopped(drawer), 25);
    // After 25 calls the width has gone from 100 to 4900 and the drawer rests open.
    EXPECT_EQ(drawer.width(), 4900);
    EXPECT_EQ(drawer.phase(), Drawer::Phase::Open);

    drawer.close();
    // Closing takes the same 25 calls back to width 100 and then hides the drawer.
    EXPECT_EQ(ticksUntilStopped(drawer), 25);
    EXPECT_EQ(drawer.width(), 100);
    EXPECT_FALSE(drawer.visible());
}

TEST(Drawer, ClosingWhileOpeningEndsHidden)
{
    Drawer drawer;
    drawer.open();
    for (int i = 0; i < 5; ++i)
        drawer.tick();
    // A close after 5 ticks of opening turns the drawer straight to Closing, and it ends hidden.
    drawer.close();
    EXPECT_EQ(drawer.phase(), Drawer::Phase::Closing);
    ticksUntilStopped(drawer);
    EXPECT_FALSE(drawer.visible());

    // A hidden drawer does not start closing; a tab click reopens from 100.
    drawer.close();
    EXPECT_FALSE(drawer.visible());
    drawer.open();
    EXPECT_EQ(drawer.width(), 100);
    // Hiding stops the movement at once, so the next tick returns false.
    drawer.hide();
    EXPECT_FALSE(drawer.tick());
}

TEST(Drawer, OnlyAPressRightOf4400Closes)
{
    // The limit is strict: 4400 does not close and 4401 does.
    EXPECT_FALSE(Drawer::closesAt(4400));
    EXPECT_TRUE(Drawer::closesAt(4401));
}
