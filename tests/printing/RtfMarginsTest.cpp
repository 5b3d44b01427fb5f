/*
 * Checks printRichText against a canvas fake: one beginDocument, then drawText from the first
 * character not yet drawn into an area worked out from the page metrics and the margins, newPage
 * between pages, and one endDocument. Drawing stops once the whole text is drawn or a page draws
 * nothing.
 */
#include "printing/RtfMargins.h"

#include <gtest/gtest.h>
#include <vector>

namespace kestrane {
namespace {

// A text of `length` characters of which each page takes `perPage`.
class CountingCanvas : public PageCanvas
{
public:
    // length_ is the text size and perPage_ the number of characters each drawText call takes.
    CountingCanvas(int length, int perPage)
        : length_(length)
        , perPage_(perPage)
    { }
    PageMetrics beginDocument() override
    {
        ++begun;
        return page;
    }
    int textLength() const override { return length_; }
    int drawText(int from, const Edges &area) override
    {
        starts.push_back(from);
        areas.push_back(area);
        // Returns the index after the last character drawn, capped at the text length, as
        // printRichText's next start.
        return std::min(length_, from + perPage_);
    }
    void newPage() override { ++newPages; }
    void endDocument() override { ++ended; }

    // Going by the tests, the third and fourth values are the printable width and height, and the
    // last two the printable area's offsets from the paper edges.
    PageMetrics page { 11906, 16838, 11340, 16272, 283, 283 };
    int begun = 0;
    int newPages = 0;
    int ended = 0;
    std::vector<int> starts;
    std::vector<Edges> areas;

private:
    int length_;
    int perPage_;
};

TEST(RtfMargins, EachPageGoesOnAtTheFirstCharacterThatDidNotFit)
{
    CountingCanvas canvas(2500, 1000);
    printRichText(canvas, Margins { 1500, 1500, 1500, 1500 });
    EXPECT_EQ(canvas.starts, (std::vector<int> { 0, 1000, 2000 }));
    EXPECT_EQ(canvas.newPages, 2);
    EXPECT_EQ(canvas.begun, 1);
    EXPECT_EQ(canvas.ended, 1);
}

TEST(RtfMargins, MarginsAreMeasuredFromThePaperEdges)
{
    CountingCanvas canvas(10, 100);
    canvas.page = { 12240, 15840, 11520, 15120, 360, 300 };
    printRichText(canvas, Margins { 1500, 1500, 1500, 1500 });
    ASSERT_EQ(canvas.areas.size(), 1u);
    const Edges a = canvas.areas[0];
    // Left is the 1500 margin less the 360 offset, giving 1140, and top is 1500 less 300, giving
    // 1200; right and bottom are the paper size less the margin and the offset.
    EXPECT_EQ(a.left, 1140);
    EXPECT_EQ(a.top, 1200);
    EXPECT_EQ(a.right, 12240 - 1500 - 360);
    EXPECT_EQ(a.bottom, 15840 - 1500 - 300);
}

TEST(RtfMargins, WithoutMarginsTheTextFillsThePrintableArea)
{
    CountingCanvas canvas(10, 100);
    printRichText(canvas, std::nullopt);
    const Edges a = canvas.areas.at(0);
    EXPECT_EQ(a.left, 0);
    EXPECT_EQ(a.top, 0);
    EXPECT_EQ(a.right, 11340);
    EXPECT_EQ(a.bottom, 16272);
}

TEST(RtfMargins, AnEmptyTextPrintsOnePage)
{
    CountingCanvas canvas(0, 100);
    printRichText(canvas, Margins { 1500, 1500, 1500, 1500 });
    EXPECT_EQ(canvas.starts, (std::vector<int> { 0 }));
    // An empty text still draws once from 0 and needs no new page.
    EXPECT_EQ(canvas.newPages, 0);
    EXPECT_EQ(canvas.ended, 1);
}

TEST(RtfMargins, APageOnWhichNothingFitsEndsTheDocument)
{
    // Margins wider than the paper: drawing again would never get further.
    CountingCanvas canvas(500, 0);
    printRichText(canvas, Margins { 9000, 9000, 9000, 9000 });
    EXPECT_EQ(canvas.starts, (std::vector<int> { 0 }));
    EXPECT_EQ(canvas.newPages, 0);
    EXPECT_EQ(canvas.ended, 1);
}

} // namespace
} // namespace kestrane
