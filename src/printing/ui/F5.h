#pragma once
// The picture page: the start of a note's text on the left and its picture at the top
// right, laid out in twips from the corner of the printable area. Text is drawn as text, so
// the page stays sharp and searchable; paper smaller than the page shrinks it whole.
#include "printing/PrinterPort.h"

#include <QImage>

class QPainter;
class QPrinter;

namespace kestrane {

class F5
{
public:
    explicit F5(const PicturePage &page);
    // Draws the page on the printer's current page; a picture that cannot be read is left out.
    void draw(QPainter &painter, const QPrinter &printer) const;

private:
    PicturePage page_;
    QImage picture_;
};

} // namespace kestrane
