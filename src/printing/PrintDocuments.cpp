/*
 * Builds the texts of printed notes and of the history as strings with CR LF line ends, and sizes
 * a note's picture for the picture page.
 */
#include "printing/PrintDocuments.h"

#include "formats/Text.h"

#include <algorithm>
#include <cmath>

namespace kestrane {
namespace {

constexpr const char *CRLF = "\r\n";
constexpr size_t NOTE_RULE_LENGTH = 62;
constexpr const char *INDENT = "     ";

} // namespace

std::string noteHeader(const std::string &title)
{
    return "Subject:  " + trimBlanks(title);
}

std::string headingRule(size_t length)
{
    return std::string(CRLF) + std::string(length, '_') + CRLF + CRLF;
}

// Font size 8 gives 62, 12 gives 42, and any other size gives 52.
size_t pictureRuleLength(int fontSize)
{
    switch (fontSize) {
    case 8:
        return 62;
    case 12:
        return 42;
    default:
        return 52;
    }
}

std::string noteDocument(const std::string &title, const std::string &body)
{
    return noteHeader(title) + headingRule(NOTE_RULE_LENGTH) + body;
}

std::string picturePageText(const std::string &title, const std::string &body, int fontSize)
{
    // substr cuts the body at 2000 bytes; a shorter body is kept whole.
    return noteHeader(title) + headingRule(pictureRuleLength(fontSize))
        + body.substr(0, PICTURE_PAGE_BODY_LIMIT);
}

PictureSize pagePictureSize(double aspect, int pictureWidth, int pictureHeight)
{
    // A picture that was never laid out has no ratio; it fills the square.
    if (!(aspect > 0) || !std::isfinite(aspect))
        return { PAGE_PICTURE_BOX, PAGE_PICTURE_BOX };
    double longer = PAGE_PICTURE_BOX;
    if (pictureWidth > 0 && pictureHeight > 0)
        longer = std::min(longer, 2.0 * 15 * std::max(pictureWidth, pictureHeight));
    if (aspect >= 1)
        return { int(std::lround(longer)), int(std::lround(longer / aspect)) };
    // A tall picture, such as aspect 0.5 with longer 4000, gives 2000 by 4000.
    return { int(std::lround(longer * aspect)), int(std::lround(longer)) };
}

std::string historyDocument(const std::vector<std::string> &lines)
{
    // Two blank lines come before the history. Four line breaks then part the lines from the
    // "Notes" heading, and the 95-underscore line ends without a break.
    std::string document = std::string(CRLF) + CRLF;
    for (const std::string &line : lines)
        document += INDENT + line + CRLF;
    for (int i = 0; i < 4; ++i)
        document += CRLF;
    document += std::string(INDENT) + "Notes" + CRLF;
    document += INDENT + std::string(95, '_');
    return document;
}

} // namespace kestrane
