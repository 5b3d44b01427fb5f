#pragma once
// What printing needs of the printer: the print dialog, and the pages of a job drawn on the
// chosen printer or shown in a preview. The page loop of a text document runs in logic
// (printRichText) over a PageCanvas that the printer hands it; lengths are in twips.
#include <optional>
#include <string>
#include <variant>

namespace kestrane {

struct Margins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A rectangle by its four edges.
struct Edges
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A document's pages as the printer measures them: the paper, the printable area, and the
// printable area's offset from the paper's top-left corner.
struct PageMetrics
{
    int pageWidth = 0;
    int pageHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    int offsetX = 0;
    int offsetY = 0;
};

// One document on the printer, its text laid out by the printer's own line breaking.
class PageCanvas
{
public:
    virtual ~PageCanvas() = default;
    virtual PageMetrics beginDocument() = 0;
    // The number of characters of the document's text, in the canvas's own counting.
    virtual int textLength() const = 0;
    // Draws the text from character `from` into `area` (relative to the printable area) on
    // the current page; returns the index of the first character that did not fit.
    virtual int drawText(int from, const Edges &area) = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
};

// Text laid out page by page; without margins it fills the printable area.
struct TextDocument
{
    std::string text; // Windows-1252, lines end with CR LF
    std::string face;
    int points = 10;
    std::optional<Margins> margins;
};

// One page with the start of a note's text on the left and its picture at the top right,
// laid out as the page window F5 shows it.
struct PicturePage
{
    std::string text;
    std::string face;
    std::string picturePath; // the picture to load; nothing is drawn when it cannot be read
    int pictureWidth = 0;
    int pictureHeight = 0;
};

using PrintJob = std::variant<TextDocument, PicturePage>;

struct PrintDialogOptions
{
    bool pageRange = false; // whether a range of pages may be chosen
    bool selectionPreselected = false; // "Selection" offered and chosen
};

class PrinterPort
{
public:
    virtual ~PrinterPort() = default;
    // The print dialog titled "Print"; false when the user cancels. The printer chosen in it
    // prints the jobs that follow.
    virtual bool choosePrinter(const PrintDialogOptions &options) = 0;
    // Prints the whole job on the chosen printer; a printer that fails prints nothing.
    virtual void print(const PrintJob &job) = 0;
    // Shows the job's pages before anything is printed; the preview can print them.
    virtual void preview(const PrintJob &job) = 0;
};

} // namespace kestrane
