// The toolbar's search controls in the program's frame.
#include "ShellWindowFixture.h"
#include "platform/Twips.h"
#include "shell/Toolbar.h"

#include <QAction>
#include <QEnterEvent>
#include <QLabel>

namespace kestrane::test {
namespace {

class SearchBox : public ShellWindows
{
protected:
    QLabel *searchLabel() { return frame().findChild<QLabel *>("Label2"); }
    QWidget *hoverFrame() { return frame().findChild<QWidget *>("Shape1"); }

    void pointAt(QWidget *widget)
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(widget, &enter);
    }
};

TEST_F(SearchBox, TheHoverFrameStandsBehindTheSearchLabelAndThenBehindAButton)
{
    ASSERT_NE(searchLabel(), nullptr);
    ASSERT_NE(hoverFrame(), nullptr);
    EXPECT_EQ(searchLabel()->text(), "Search");
    EXPECT_EQ(searchLabel()->toolTip(), "Click to Search");
    pointAt(searchLabel());
    EXPECT_TRUE(hoverFrame()->isVisible());
    EXPECT_EQ(hoverFrame()->x(), searchLabel()->x() - twipsToPixels(80));
    EXPECT_EQ(hoverFrame()->width(), twipsToPixels(700));

    pointAt(frame().toolbarButton(AddButton));
    EXPECT_EQ(hoverFrame()->width(), twipsToPixels(495));
}

TEST_F(SearchBox, TheLabelTrimsTheKeyAndTheMenuLeavesTheResetButtonAlone)
{
    frame().searchBox()->setText("  temporary ");
    frame().action("search")->trigger();
    EXPECT_EQ(state().searchKey, "temporary");
    EXPECT_TRUE(navigator().resultListVisible());
    EXPECT_FALSE(frame().toolbarButtonEnabled(ResetSearchButton));

    frame().action("resetSearch")->trigger();
    EXPECT_FALSE(navigator().resultListVisible());
    EXPECT_EQ(frame().searchBox()->text(), "");

    frame().searchBox()->setText(" temporary");
    QTest::mouseClick(searchLabel(), Qt::LeftButton);
    EXPECT_EQ(state().searchKey, "temporary");
    EXPECT_EQ(frame().statusPanel(0)->text(), "The search found 1 matching records.");
    EXPECT_TRUE(frame().toolbarButtonEnabled(ResetSearchButton));
}

} // namespace
} // namespace kestrane::test
