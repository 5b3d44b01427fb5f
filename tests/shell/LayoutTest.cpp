/*
 * Tests the pure layout functions with fixed sizes and checks the exact results.
 */
#include "shell/Layout.h"

#include <gtest/gtest.h>

using namespace kestrane;

TEST(FrameLayout, NavigatorGrowsByATenthOfTheWidthBeyond8400)
{
    // Worked example: the navigator is 2400 at a width of 8400 and changes by a tenth of the
    // difference in either direction, so 8500 gives 2410 and 7400 gives 2300.
    EXPECT_EQ(navigatorWidth(8400), 2400);
    EXPECT_EQ(navigatorWidth(8500), 2410);
    EXPECT_EQ(navigatorWidth(12400), 2800);
    EXPECT_EQ(navigatorWidth(7400), 2300);
}

TEST(FrameLayout, StatusPanelsTakeTheirShares)
{
    EXPECT_EQ(statusPanelWidths(10000, true), (std::array<int, 4> { 4500, 2000, 1500, 1300 }));
    // The second argument changes only the first panel, from 4500 to 5200; the other three keep
    // their widths.
    EXPECT_EQ(statusPanelWidths(10000, false), (std::array<int, 4> { 5200, 2000, 1500, 1300 }));
}

TEST(NavigatorLayout, PanelOf7365PutsTheModuleFrameAt5585)
{
    const NavigatorLayout l = layoutNavigator(2400, 7365, 9000);
    EXPECT_EQ(l.captionFrameTop, 5585);
    EXPECT_EQ(l.noteList.height, 3910);
    EXPECT_EQ(l.noteList.width, 2400);
    EXPECT_EQ(l.categoryTree.top, 3910 + 300);
    EXPECT_EQ(l.categoryTree.height, 1376);
    EXPECT_EQ(l.labelTop, 3910 + 30);
    EXPECT_EQ(l.noteWindow.left, 2400);
    // The note window starts at the navigator's width, 2400, but is 2540 narrower than the full
    // 9000.
    EXPECT_EQ(l.noteWindow.width, 9000 - 2540);
    EXPECT_EQ(l.noteWindow.height, 7365);
}

TEST(NoteWindowLayout, ControlsFollowTheWindowSize)
{
    const NoteWindowLayout l = layoutNoteWindow(6400, 7260);
    EXPECT_EQ(l.titleWidth, 4500);
    EXPECT_EQ(l.bodyWidth, 5240);
    EXPECT_EQ(l.bodyHeight, 6200);
    EXPECT_EQ(l.padWidth, 6000);
    EXPECT_EQ(l.padHeight, 7000);
    EXPECT_EQ(l.marginBottom, 7100);
    EXPECT_EQ(l.ruleRight, 6100);
    EXPECT_EQ(l.filesTabTop, 6060);
    EXPECT_EQ(l.linksTabTop, 5000);
}

TEST(PreviewLayout, KeepsProportionsInsideTheBodyAndEnlargesAtMostTwice)
{
    struct Case
    {
        Rect body;
        int pixelsWide;
        int pixelsHigh;
        int width;
        int height;
    };
    const Rect tall { 840, 840, 4000, 5240 }; // room: 4000 square
    const Rect narrow { 840, 840, 3000, 9240 }; // room: 3000 wide, 8000 high
    for (const Case c : {
             Case { tall, 1000, 2000, 2000, 4000 },
             Case { tall, 3000, 1500, 4000, 2000 },
             Case { tall, 100, 100, 3000, 3000 }, // 1500 twips, enlarged twice
             Case { tall, 20, 10, 600, 300 },
             Case { narrow, 1000, 1000, 3000, 3000 }, // never wider than the body
             Case { narrow, 4000, 1000, 3000, 750 },
             Case { narrow, 1000, 4000, 2000, 8000 },
         }) {
        // aspect is passed by reference; each call leaves the last valid ratio in it.
        double aspect = 0;
        const Rect p = layoutPreview(c.body, c.pixelsWide, c.pixelsHigh, aspect);
        EXPECT_EQ(p.left, 840);
        EXPECT_EQ(p.top, 840);
        EXPECT_EQ(p.width, c.width) << c.pixelsWide << "x" << c.pixelsHigh;
        EXPECT_EQ(p.height, c.height) << c.pixelsWide << "x" << c.pixelsHigh;
    }
}

TEST(PreviewLayout, APictureWithoutASizeKeepsTheLastAspect)
{
    double aspect = 0;
    const Rect body { 840, 840, 4000, 5240 };
    layoutPreview(body, 3000, 1500, aspect);
    // A 0x0 picture uses the stored ratio of 3000/1500 = 2, so it fills the 4000 width and takes
    // half of it as height.
    const Rect p = layoutPreview(body, 0, 0, aspect);
    EXPECT_DOUBLE_EQ(aspect, 2.0);
    EXPECT_EQ(p.width, 4000);
    EXPECT_EQ(p.height, 2000);
}
