/*
 * Checks that installedFamily maps each of the four listed face names to a fixed free family and
 * any other name to some installed family, and that giveFace on a window changes the family of the
 * window and each child control while every control keeps its point size.
 */
#include "platform/Fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace kestrane {
namespace {

TEST(Fonts, TheFaceNamesFindTheFreeFontsMadeToStandInForThem)
{
    struct Case
    {
        const char *face;
        const char *family;
    };
    for (const Case c :
         { Case { "Arial", "Liberation Sans" }, Case { "Courier", "Liberation Mono" },
           Case { "Courier New", "Liberation Mono" }, Case { "Comic Sans MS", "Comic Neue" } })
        EXPECT_EQ(installedFamily(c.face), c.family) << c.face;
    // Any other name gets fontconfig's best installed match, never nothing.
    EXPECT_FALSE(installedFamily("MS Sans Serif").isEmpty());
    EXPECT_EQ(faceFont("Arial", 12.5).pointSizeF(), 12.5);
}

TEST(Fonts, AFaceGivenToAWindowReachesEveryControlAndKeepsTheirSizes)
{
    QWidget window;
    auto *label = new QLabel("Title", &window);
    label->setFont(faceFont("Arial", 24));
    auto *box = new QLineEdit(&window);
    box->setFont(faceFont("Arial", 9));
    // Courier is the face given here, so all three widgets must report Liberation Mono, its mapped
    // family.
    giveFace(&window, "Courier");
    for (QWidget *widget : { &window, static_cast<QWidget *>(label), static_cast<QWidget *>(box) })
        EXPECT_EQ(widget->font().family(), "Liberation Mono");
    EXPECT_EQ(label->font().pointSizeF(), 24);
    EXPECT_EQ(box->font().pointSizeF(), 9);
}

} // namespace
} // namespace kestrane
