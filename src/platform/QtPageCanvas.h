#pragma once
// A text document on a Qt printer: the page loop asks it to fill one page at a time, and
// it breaks lines at word boundaries (anywhere within a word too long for a line).
#include "printing/PrinterPort.h"

#include <QFont>
#include <QPainter>
#include <QString>

class QPrinter;

namespace kestrane {

class QtPageCanvas : public PageCanvas
{
public:
    QtPageCanvas(QPrinter &printer, const QString &text, const QFont &font);

    PageMetrics beginDocument() override;
    int textLength() const override { return int(text_.size()); }
    int drawText(int from, const Edges &area) override;
    void newPage() override;
    void endDocument() override;

private:
    // Lays out the paragraph from `from` to `end` below `top`; returns where the first line
    // that did not fit starts, or -1 when all of it fitted. `top` moves down past it.
    int drawParagraph(int from, int end, const QRectF &box, double &top);

    QPrinter &printer_;
    QPainter painter_;
    QString text_;
    QFont font_;
    double dotsPerTwip_ = 1;
};

} // namespace kestrane
