#pragma once
// What the printed pages hold: a note's heading and rule, the text of a note with or
// without its picture, and the calculation history with room for notes. Texts are
// Windows-1252 with CR LF line ends.
#include "printing/PrinterPort.h"

#include <string>
#include <vector>

namespace kestrane {

// Margins of a printed note on every side (a little over an inch).
inline constexpr int NOTE_MARGIN = 1500;
// The picture page: its size, the text block on the left, the picture's box on the right.
inline constexpr int PICTURE_PAGE_WIDTH = 11685;
inline constexpr int PICTURE_PAGE_HEIGHT = 15495;
inline constexpr int PAGE_TEXT_LEFT = 720;
inline constexpr int PAGE_TEXT_TOP = 1200;
inline constexpr int PAGE_TEXT_WIDTH = 6000;
inline constexpr int PAGE_TEXT_HEIGHT = 13800;
inline constexpr int PAGE_TEXT_POINTS = 10;
inline constexpr int PAGE_PICTURE_LEFT = 7080;
inline constexpr int PAGE_PICTURE_TOP = 1080;
inline constexpr int PAGE_PICTURE_BOX = 4000;
// A note printed with its picture keeps only the start of its body.
inline constexpr size_t PICTURE_PAGE_BODY_LIMIT = 2000;
inline constexpr const char *PICTURE_PAGE_MESSAGE
    = "Printing of notes with images is limited to 2000 characters.";
inline constexpr const char *PICTURE_PAGE_CAPTION = "Image Printing";
// The history is printed in a fixed-width face, so that its columns stay aligned, at a size
// at which the 100 characters of its notes line fit across A4 and Letter paper.
inline constexpr const char *HISTORY_FACE = "Courier";
inline constexpr int HISTORY_POINTS = 9;

// "Subject:  " and the title without blanks at either end.
std::string noteHeader(const std::string &title);

// A line break, `length` underscores, and two line breaks.
std::string headingRule(size_t length);

// The rule's length on a picture page for the appearance font size.
size_t pictureRuleLength(int fontSize);

// The heading, the 62-character rule and the whole body, untrimmed.
std::string noteDocument(const std::string &title, const std::string &body);

// The heading, the rule for the font size and the first 2000 characters of the body.
std::string picturePageText(const std::string &title, const std::string &body, int fontSize);

// The picture's size on the page for the previewed picture: its width-to-height ratio kept,
// at most 4000 on its longer side, and at most twice its own size (15 twips to a pixel)
// when that is known (width and height above 0).
struct PictureSize
{
    int width = 0;
    int height = 0;
};
PictureSize pagePictureSize(double aspect, int pictureWidth, int pictureHeight);

// The history lines, each indented, then a space headed "Notes" to write in by hand.
std::string historyDocument(const std::vector<std::string> &lines);

} // namespace kestrane
