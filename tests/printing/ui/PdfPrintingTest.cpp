/*
 * Prints jobs through QtPrinter into a PDF file in a temporary folder and reads the pages back
 * with the PDF helpers, checking page counts, word positions, fonts, text and images. Each test
 * builds its job and prints it through a dialog that it accepts with default options, then
 * inspects the file.
 */
#include "platform/QtPrinter.h"

#include "Files.h"
#include "PdfReader.h"
#include "printing/PrintDocuments.h"

#include <QImage>
#include <cstdio>
#include <gtest/gtest.h>

namespace kestrane {
namespace {

using test::PdfWord;

// The 1500-twip margin in points: 1500 / 20 = 75.
constexpr double MARGIN_POINTS = 1500 / 20.0;

// Numbered lines, so that a lost or doubled line shows.
std::string numberedLines(int count)
{
    std::string body;
    for (int i = 1; i <= count; ++i) {
        char line[32];
        // Each line, CRLF included, fits the 32-byte buffer, and the three-digit number is read
        // back as a word of its own.
        std::snprintf(line, sizeof line, "Line %03d of the note\r\n", i);
        body += line;
    }
    return body;
}

class PdfPrinting : public testing::Test
{
protected:
    void printText(const std::string &text, const std::string &face, int points,
                   std::optional<Margins> margins)
    {
        print(TextDocument { text, face, points, margins });
    }
    // A picture page of a note in Arial at 10 points.
    void printPicturePage(const std::string &title, const std::string &body,
                          const std::string &picture, int width, int height)
    {
        print(PicturePage { picturePageText(title, body, 10), "Arial", picture, width, height });
    }
    void print(const PrintJob &job)
    {
        // The printer gets a dialog helper made for the PDF path; choosePrinter has to be accepted
        // before print.
        QtPrinter printer(test::pdfDialog(pdf));
        ASSERT_TRUE(printer.choosePrinter({}));
        printer.print(job);
    }

    test::TempDir dir;
    std::string pdf = dir / "printed.pdf";
};

TEST_F(PdfPrinting, ALongNoteGoesOnAsManyPagesAsItNeedsInsideTheMargins)
{
    const Margins margins { 1500, 1500, 1500, 1500 };
    printText(noteDocument("Long note", numberedLines(300)), "Arial", 10, margins);
    const int pages = test::pdfPageCount(pdf);
    // 300 lines at 10 points need at least four pages.
    ASSERT_GE(pages, 4);
    const auto [width, height] = test::pdfPageSize(pdf);
    int next = 1;
    for (int page = 1; page <= pages; ++page) {
        const std::vector<PdfWord> words = test::pdfWords(pdf, page);
        ASSERT_FALSE(words.empty()) << "page " << page;
        for (const PdfWord &w : words) {
            // One point of slack on each side allows for rounding of the word boxes.
            EXPECT_GE(w.left, MARGIN_POINTS - 1) << w.text << " on page " << page;
            EXPECT_GE(w.top, MARGIN_POINTS - 1) << w.text << " on page " << page;
            EXPECT_LE(w.right, width - MARGIN_POINTS + 1) << w.text << " on page " << page;
            EXPECT_LE(w.bottom, height - MARGIN_POINTS + 1) << w.text << " on page " << page;
        }
        // Each page goes on with the line after the last one of the page before.
        for (size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i].text == "Line") {
                EXPECT_EQ(std::stoi(words[i + 1].text), next) << "page " << page;
                ++next;
            }
        }
    }
    // Every one of the 300 lines was seen once and in order, so the count ends one past the last.
    EXPECT_EQ(next, 301);
}

TEST_F(PdfPrinting, TheNoteBeginsWithItsHeadingAndRuleInTheAppearanceFont)
{
    printText(noteDocument("  Garden plan ", "Roses\r\nTulips"), "Courier", 11,
              Margins { 1500, 1500, 1500, 1500 });
    EXPECT_EQ(test::pdfPageCount(pdf), 1);
    const std::string text = test::pdfText(pdf);
    EXPECT_NE(text.find("Subject: Garden plan"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(62, '_')), std::string::npos) << text;
    EXPECT_EQ(text.find(std::string(63, '_')), std::string::npos) << text;
    EXPECT_NE(text.find("Roses"), std::string::npos);
    // The Courier face is expected to appear as LiberationMono among the PDF's fonts.
    EXPECT_NE(test::pdfFonts(pdf).find("LiberationMono"), std::string::npos) << test::pdfFonts(pdf);
    // Every character of the fixed-width face at 11 points is 0.6 of that wide.
    const std::vector<PdfWord> words = test::pdfWords(pdf, 1);
    ASSERT_GE(words.size(), 2u);
    EXPECT_EQ(words[1].text, "Garden");
    // words[0] is "Subject:"; "Garden" has 6 characters, so 6 × 0.6 × 11 = 39.6 points.
    EXPECT_NEAR(words[1].right - words[1].left, 6 * 0.6 * 11, 0.5);
    // Two blanks after the colon.
    EXPECT_NEAR(words[1].left - words[0].right, 2 * 0.6 * 11, 0.5);
}

// A note's characters beyond Windows-1252 are printed as the characters they are.
TEST_F(PdfPrinting, CharactersBeyondWindows1252ArePrinted)
{
    printText(noteDocument("&#917;&#955;&#955;&#940;&#948;&#945;",
                           "&#1056;&#1091;&#1089;&#1089;&#1082;&#1080;&#1081; &#255;"),
              "Arial", 10, Margins { 1500, 1500, 1500, 1500 });
    const std::string text = test::pdfText(pdf);
    EXPECT_NE(text.find("Subject: \u0395\u03BB\u03BB\u03AC\u03B4\u03B1"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u00FF"), std::string::npos)
        << text;
}

TEST_F(PdfPrinting, AWordLongerThanALineIsBrokenAndNothingIsLost)
{
    printText(std::string(400, 'x'), "Arial", 10, Margins { 1500, 1500, 1500, 1500 });
    std::string printed;
    for (const PdfWord &w : test::pdfWords(pdf, 1))
        printed += w.text;
    // The broken word comes back in pieces; joined again they must give all 400 characters.
    EXPECT_EQ(printed, std::string(400, 'x'));
}

TEST_F(PdfPrinting, TheHistoryFillsThePrintableAreaWithItsLinesAndRoomForNotes)
{
    const std::vector<std::string> lines = { "    Calculation History", "", "               12.5 +",
                                             "                  4 =", "               16.5 *" };
    // Without margins the history uses the whole printable area, in its own face and size.
    printText(historyDocument(lines), HISTORY_FACE, HISTORY_POINTS, std::nullopt);
    EXPECT_EQ(test::pdfPageCount(pdf), 1);
    const std::string text = test::pdfText(pdf);
    for (const char *expected : { "Calculation History", "12.5 +", "4 =", "16.5 *", "Notes" })
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    EXPECT_NE(text.find(std::string(95, '_')), std::string::npos) << text;
}

TEST_F(PdfPrinting, APicturePageHoldsTheCutTextBesideThePicture)
{
    const std::string picture = dir / "beach.bmp";
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // A 400 by 200 bitmap has the same 2:1 proportion as the 4000 by 2000 twips it is given below.
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
    // Words of six characters with their blank: word 333 ends at character 1998.
    std::string body;
    for (int i = 1; body.size() < 5000; ++i) {
        char word[16];
        std::snprintf(word, sizeof word, "w%04d ", i);
        body += word;
    }
    // The 2000-character cut keeps 333 whole words and then "w0", so "w0333 w0" is found and
    // "w0334" is not.
    printPicturePage("Beach", body, picture, 4000, 2000);

    EXPECT_EQ(test::pdfPageCount(pdf), 1);
    EXPECT_EQ(test::pdfImageCount(pdf), 1);
    std::string printed;
    for (const PdfWord &w : test::pdfWords(pdf, 1)) {
        printed += w.text + " ";
        // The text block stands left of the picture.
        EXPECT_GE(w.left, 720 / 20.0 - 1) << w.text;
        EXPECT_LE(w.right, (720 + 6000) / 20.0 + 1) << w.text;
    }
    EXPECT_NE(printed.find("Subject: Beach " + std::string(52, '_')), std::string::npos) << printed;
    EXPECT_NE(printed.find("w0333 w0"), std::string::npos);
    EXPECT_EQ(printed.find("w0334"), std::string::npos);
}

TEST_F(PdfPrinting, APictureThatHasGoneLeavesTheTextAlone)
{
    // No file is saved at this path; the page still prints its text and holds no image.
    printPicturePage("Gone", "body", dir / "missing.jpg", 4000, 4000);
    EXPECT_EQ(test::pdfImageCount(pdf), 0);
    EXPECT_NE(test::pdfText(pdf).find("Gone"), std::string::npos);
}

} // namespace
} // namespace kestrane
