/*
 * Drives the fixture's editor and frame through the picture preview and the search box, checking
 * what each shows afterwards. The preview test saves a bitmap into the fixture's folder, shows it,
 * then closes it once by a click and once by a resize. The search test types into the search box,
 * presses Return and then resets the search.
 */
#include "ShellWindowFixture.h"
#include "TryExpect.h"

#include "platform/Twips.h"

#include <QImage>
#include <QLabel>

using namespace kestrane;
using kestrane::test::ShellWindows;

TEST_F(ShellWindows, PreviewKeepsThePictureInProportionAndGivesTheBodyBack)
{
    const std::string picture = dir / "tall.bmp";
    // A bitmap 100 wide and 200 tall gives a width over height of 0.5, which is the aspect checked
    // below.
    QImage(100, 200, QImage::Format_RGB32).save(QString::fromStdString(picture), "BMP");
    ASSERT_TRUE(editor().showPreview(picture, "bmp"));
    EXPECT_TRUE(editor().previewShown());
    EXPECT_TRUE(editor().bodyBox()->isHidden());
    EXPECT_DOUBLE_EQ(state().previewAspect, 0.5);
    // The expected height is the body's height in twips less 1240, turned back into pixels. The
    // width is that height times the 0.5 aspect, so the picture keeps its proportion.
    const int longer = pixelsToTwips(editor().bodyBox()->height()) - 1240;
    EXPECT_EQ(editor().previewBox()->height(), twipsToPixels(longer));
    EXPECT_EQ(editor().previewBox()->width(), twipsToPixels(longer * 0.5));

    // A click on the preview brings the body back, unchanged and not marked as changed.
    QTest::mouseClick(editor().previewBox(), Qt::LeftButton);
    EXPECT_FALSE(editor().previewShown());
    EXPECT_EQ(editor().bodyBox()->toPlainText(),
              "This is a temporary file. Please save with a new name.");
    EXPECT_FALSE(state().noteDirty);

    // A resize closes a shown preview; a file that is no picture is not shown.
    ASSERT_TRUE(editor().showPreview(picture, "bmp"));
    frame().resize(frame().width() + 30, frame().height());
    // The resize reaches the preview through window events, so the close is awaited with
    // TRY_EXPECT_TRUE instead of being checked at once.
    TRY_EXPECT_TRUE(!editor().previewShown());
    test::writeFileBytes(dir / "not-a-picture.bmp", "text");
    // The bytes "text" saved under a .bmp name do not load as a picture, so showPreview returns
    // false.
    EXPECT_FALSE(editor().showPreview(dir / "not-a-picture.bmp", "bmp"));
    EXPECT_FALSE(editor().bodyBox()->isHidden());
}

TEST_F(ShellWindows, EnterInTheSearchBoxListsTheMatchesAndResetReturns)
{
    QTest::mouseClick(frame().searchBox(), Qt::LeftButton);
    // A click on the search box sets the focus target to 4.
    EXPECT_EQ(state().focusTarget, 4);
    QTest::keyClicks(frame().searchBox(), "temporary");
    QTest::keyClick(frame().searchBox(), Qt::Key_Return);
    EXPECT_TRUE(navigator().resultListVisible());
    EXPECT_EQ(frame().statusPanel(0)->text(), "The search found 1 matching records.");
    EXPECT_TRUE(frame().toolbarButtonEnabled(ResetSearchButton));

    // Reset hides the result list, empties the box and disables its own button.
    QTest::mouseClick(frame().toolbarButton(ResetSearchButton), Qt::LeftButton);
    EXPECT_FALSE(navigator().resultListVisible());
    EXPECT_EQ(frame().searchBox()->text(), "");
    EXPECT_FALSE(frame().toolbarButtonEnabled(ResetSearchButton));
}
