/*
 * Checks the text builders used for printing: the note heading and note document, the picture
 * page's text and rule, the picture's size on the page and the calculator history document. Each
 * test compares whole strings built with CRLF line ends, so a change to spacing, trimming or rule
 * length shows.
 */
#include "printing/PrintDocuments.h"

#include "calculator/CalcEngine.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

TEST(PrintDocuments, HeadingTrimsTheTitleAndKeepsTwoSpaces)
{
    // The title is trimmed on both sides, while the two blanks after the colon stay even when
    // nothing follows them.
    EXPECT_EQ(noteHeader("  Tax return 2023  "), "Subject:  Tax return 2023");
    EXPECT_EQ(noteHeader(""), "Subject:  ");
    EXPECT_EQ(noteHeader("   "), "Subject:  ");
}

TEST(PrintDocuments, NoteTextHasTheLongRuleWhateverTheSizeAndTheBodyUntrimmed)
{
    // The note document's rule is 62 underscores between CRLFs whatever the font size, followed by
    // a blank line; the body comes after it with its blanks kept.
    const std::string rule = "\r\n" + std::string(62, '_') + "\r\n\r\n";
    EXPECT_EQ(noteDocument(" Plan ", "  first\r\nsecond  "),
              "Subject:  Plan" + rule + "  first\r\nsecond  ");
    EXPECT_EQ(noteDocument("", ""), "Subject:  " + rule);
}

TEST(PrintDocuments, PicturePageRuleFollowsTheFontSize)
{
    struct Case
    {
        int fontSize;
        size_t rule;
    };
    // Sizes 8, 10 and 12 give rules of 62, 52 and 42 underscores; the other sizes tried, 14 and 0,
    // both get 52.
    for (const Case c :
         { Case { 8, 62 }, Case { 10, 52 }, Case { 12, 42 }, Case { 14, 52 }, Case { 0, 52 } }) {
        EXPECT_EQ(pictureRuleLength(c.fontSize), c.rule) << c.fontSize;
        EXPECT_EQ(picturePageText("T", "", c.fontSize),
                  "Subject:  T\r\n" + std::string(c.rule, '_') + "\r\n\r\n")
            << c.fontSize;
    }
}

TEST(PrintDocuments, PicturePageKeepsTheFirst2000CharactersOfTheBody)
{
    std::string body;
    // Digits 0 to 9 repeated up to 5000 characters, so the cut at 2000 can be compared with
    // substr.
    for (int i = 0; body.size() < 5000; ++i)
        body += std::to_string(i % 10);
    const std::string text = picturePageText("Holiday", body, 10);
    const std::string heading = "Subject:  Holiday\r\n" + std::string(52, '_') + "\r\n\r\n";
    EXPECT_EQ(text, heading + body.substr(0, 2000));
    EXPECT_EQ(picturePageText("Short", "abc", 10).substr(heading.size() - 2), "abc");
}

TEST(PrintDocuments, PictureFitsTheSquareInProportionAndAtMostTwiceItsSize)
{
    struct Case
    {
        double aspect;
        int pixelsWide;
        int pixelsHigh;
        int width;
        int height;
    };
    for (const Case c : {
             // Without a pixel size the picture fills a 4000-twip square along its longer side:
             // aspect 2.0 gives 4000 by 2000, and aspect 0 gives the whole square. With pixels,
             // 100 pixels count as 1500 twips and the size is doubled, so 40 by 80 pixels gives
             // 600 by 1200 and then 1200 by 2400; 1600 by 800 would pass the square and is held to
             // 4000 by 2000.
             Case { 2.0, 0, 0, 4000, 2000 },
             Case { 0.5, 0, 0, 2000, 4000 },
             Case { 1.0, 0, 0, 4000, 4000 },
             Case { 4.0 / 3.0, 0, 0, 4000, 3000 },
             Case { 0.0, 0, 0, 4000, 4000 },
             Case { 2.0, 1600, 800, 4000, 2000 }, // a large picture as before
             Case { 1.0, 100, 100, 3000, 3000 }, // 100 pixels: 1500 twips, twice is 3000
             Case { 0.5, 40, 80, 1200, 2400 },
         }) {
        const PictureSize size = pagePictureSize(c.aspect, c.pixelsWide, c.pixelsHigh);
        EXPECT_EQ(size.width, c.width) << c.aspect << " " << c.pixelsWide;
        EXPECT_EQ(size.height, c.height) << c.aspect << " " << c.pixelsWide;
    }
}

TEST(PrintDocuments, HistoryAfterAResetHoldsTheTitleAndRoomForNotes)
{
    // After a reset the history comes out as the indented title and an indented empty line, then
    // four blank lines, the Notes heading and a line of 95 underscores to write on.
    CalcEngine engine;
    engine.resetHistory();
    const std::string expected = "\r\n\r\n"
                                 "         Calculation History\r\n"
                                 "     \r\n"
                                 "\r\n\r\n\r\n\r\n"
                                 "     Notes\r\n"
                                 "     "
        + std::string(95, '_');
    EXPECT_EQ(historyDocument(engine.history()), expected);
}

} // namespace
} // namespace kestrane
