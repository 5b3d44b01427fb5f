/*
 * Fills printer pages with plain text for the page loop. beginDocument reports the page sizes in
 * twips and starts painting. drawText is then called once per page with the area to fill, and
 * returns the offset where the next page must begin; newPage comes between pages and endDocument
 * last. Each paragraph between newlines is laid out with QTextLayout, and only its lines that fit
 * are drawn.
 */
#include "platform/QtPageCanvas.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace kestrane {
namespace {

constexpr double TWIPS_PER_POINT = 20;

// Rounds to the nearest twip: 595.3 points gives 11906.
int twips(double points)
{
    return int(std::lround(points * TWIPS_PER_POINT));
}

} // namespace

QtPageCanvas::QtPageCanvas(QPrinter &printer, const QString &text, const QFont &font)
    : printer_(printer)
    , text_(text)
    , font_(font)
{
    // CR LF becomes LF so that only '\n' splits paragraphs. Offsets passed to and returned by
    // drawText count in this converted text.
    text_.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

PageMetrics QtPageCanvas::beginDocument()
{
    const QPageLayout layout = printer_.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF paint = layout.paintRect(QPageLayout::Point);
    // There are 1440 twips to the inch, so at 1200 dpi one twip is about 0.83 dots.
    dotsPerTwip_ = printer_.resolution() / 1440.0;
    // beginDocument must come before drawText. If begin fails, the painter stays inactive and
    // drawText reports all the text as drawn.
    painter_.begin(&printer_);
    return { twips(full.width()),   twips(full.height()), twips(paint.width()),
             twips(paint.height()), twips(paint.left()),  twips(paint.top()) };
}

int QtPageCanvas::drawText(int from, const Edges &area)
{
    // A printer that refused the document takes nothing more.
    if (!painter_.isActive())
        return textLength();
    const QRectF box(area.left * dotsPerTwip_, area.top * dotsPerTwip_,
                     (area.right - area.left) * dotsPerTwip_,
                     (area.bottom - area.top) * dotsPerTwip_);
    double top = box.top();
    int start = from;
    // The test is <= so that an empty last paragraph after a final newline is still laid out. For
    // "ab\n" the second pass has start 3 and end 3.
    while (start <= textLength()) {
        int end = int(text_.indexOf(QLatin1Char('\n'), start));
        if (end < 0)
            end = textLength();
        // top carries down the page from one paragraph to the next.
        const int stop = drawParagraph(start, end, box, top);
        if (stop >= 0)
            return stop;
        // The +1 skips the newline itself.
        start = end + 1;
    }
    return textLength();
}

int QtPageCanvas::drawParagraph(int from, int end, const QRectF &box, double &top)
{
    QTextLayout layout(text_.mid(from, end - from), font_, &printer_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab stops fall every eight space widths, measured for the printer's resolution.
    option.setTabStopDistance(QFontMetricsF(font_, &printer_).horizontalAdvance(' ') * 8);
    layout.setTextOption(option);
    std::vector<QTextLine> fitting;
    int stop = -1;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        // A line that does not fit starts the next page; on a page too small for one line
        // nothing fits at all.
        if (top + line.height() > box.bottom()) {
            // Turned into an offset in the whole text, so the next page begins at the first line
            // that was not placed.
            stop = from + line.textStart();
            break;
        }
        line.setPosition(QPointF(0, top));
        top += line.height();
        fitting.push_back(line);
    }
    layout.endLayout();
    // Lines are drawn only after endLayout. They were placed at x 0 and are shifted to the box's
    // left edge here.
    for (const QTextLine &line : fitting)
        line.draw(&painter_, QPointF(box.left(), 0));
    return stop;
}

void QtPageCanvas::newPage()
{
    printer_.newPage();
}

void QtPageCanvas::endDocument()
{
    // The check means a document whose painter never started is not ended.
    if (painter_.isActive())
        painter_.end();
}

} // namespace kestrane
