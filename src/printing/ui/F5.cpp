/*
 * Draws the picture page onto a printer page. The painter is scaled so that one unit is a twip,
 * and the whole page is shrunk when the printable area is smaller. The text block and the picture
 * are then drawn at fixed twip positions. The picture is read once, at construction, and each draw
 * reuses it.
 */
#include "printing/ui/F5.h"

#include "attachments/FileKind.h"
#include "platform/Fonts.h"
#include "platform/PictureFile.h"
#include "platform/StoredQString.h"
#include "printing/PrintDocuments.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTextOption>
#include <algorithm>

namespace kestrane {

F5::F5(const PicturePage &page)
    : page_(page)
{
    if (!page.picturePath.empty()) {
        picture_ = readPicture(QFile::decodeName(QByteArray::fromStdString(page.picturePath)),
                               pictureFormat(page.picturePath));
    }
}

void F5::draw(QPainter &painter, const QPrinter &printer) const
{
    // There are 1440 twips to an inch; at 600 dpi a twip is 600/1440, about 0.417 dots.
    const double dotsPerTwip = printer.resolution() / 1440.0;
    const QRectF printable = printer.pageLayout().paintRectPixels(printer.resolution());
    // fit never exceeds 1, so the page is shrunk to fit but never enlarged.
    const double fit = std::min({ 1.0, printable.width() / (PICTURE_PAGE_WIDTH * dotsPerTwip),
                                  printable.height() / (PICTURE_PAGE_HEIGHT * dotsPerTwip) });
    const double scale = dotsPerTwip * fit;
    painter.save();
    painter.scale(scale, scale);

    QString text = fromStored(page_.text);
    // CR LF becomes LF so that each line break is drawn once.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Painted in twips, the font's size is in twips too (20 to a point).
    QFont font = faceFont(page_.face, 0);
    font.setPixelSize(PAGE_TEXT_POINTS * 20);
    painter.setFont(font);
    const QRectF block(PAGE_TEXT_LEFT, PAGE_TEXT_TOP, PAGE_TEXT_WIDTH, PAGE_TEXT_HEIGHT);
    // The clip keeps text that overflows the block from running into the picture or off the page.
    painter.setClipRect(block);
    painter.drawText(block, text, wrap);
    painter.setClipping(false);

    // The picture is drawn at pictureWidth by pictureHeight twips, whatever its own proportions.
    if (!picture_.isNull())
        painter.drawImage(
            QRectF(PAGE_PICTURE_LEFT, PAGE_PICTURE_TOP, page_.pictureWidth, page_.pictureHeight),
            picture_);
    // restore undoes the scale and font, leaving the painter as it was for the caller.
    painter.restore();
}

} // namespace kestrane
