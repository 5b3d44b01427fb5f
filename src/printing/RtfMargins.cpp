/*
 * Turns margins into a drawing rectangle and runs the page loop over a PageCanvas between one
 * beginDocument and one endDocument.
 */
#include "printing/RtfMargins.h"

namespace kestrane {

Edges drawingArea(const PageMetrics &page, const std::optional<Margins> &margins)
{
    if (!margins)
        return { 0, 0, page.printableWidth, page.printableHeight };
    // Margins are measured from the paper's edges but the area from the printable corner, so the
    // offsets are subtracted. For example, a left margin of 1500 with offsetX 300 gives 1200.
    return { margins->left - page.offsetX, margins->top - page.offsetY,
             page.pageWidth - margins->right - page.offsetX,
             page.pageHeight - margins->bottom - page.offsetY };
}

void printRichText(PageCanvas &canvas, const std::optional<Margins> &margins)
{
    const Edges area = drawingArea(canvas.beginDocument(), margins);
    const int length = canvas.textLength();
    int from = 0;
    for (;;) {
        const int next = canvas.drawText(from, area);
        // Stops once all the text is drawn, or when a page drew nothing (next not past from),
        // which would otherwise repeat without end.
        if (next >= length || next <= from)
            break;
        from = next;
        canvas.newPage();
    }
    canvas.endDocument();
}

} // namespace kestrane
