/*
 * Reads an attached picture with the reader its name's ending picks. pcx and wmf go to
 * GraphicsMagick, and the other known endings go to Qt's image readers; an unknown ending gives a
 * null image. A picture read by GraphicsMagick is copied pixel by pixel into an RGBA QImage. An
 * icon file is scanned for its largest frame.
 */
#include "platform/PictureFile.h"

#include <Magick++.h>
#include <QFile>
#include <QImageReader>

namespace kestrane {
namespace {

QImage readWithMagick(const QString &path, const char *magick)
{
    // GraphicsMagick is initialised once per process, on the first read, through a function-local
    // static.
    static const bool initialised = [] {
        Magick::InitializeMagick(nullptr);
        return true;
    }();
    (void)initialised;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The whole file is read into memory and passed on as a blob, so GraphicsMagick reads the
    // bytes rather than opening the path.
    const QByteArray bytes = file.readAll();
    try {
        Magick::Image image;
        image.quiet(true);
        // "PCX:" as the name makes the format explicit: the bytes choose no other reader.
        image.magick(magick);
        image.fileName(std::string(magick) + ":");
        image.read(Magick::Blob(bytes.constData(), size_t(bytes.size())));
        const int width = int(image.columns());
        const int height = int(image.rows());
        // A picture with no width or height would leave no pixels to write into.
        if (width <= 0 || height <= 0)
            return {};
        QImage picture(width, height, QImage::Format_RGBA8888);
        // Writes 8-bit R, G, B, A bytes straight into the image's buffer, which Format_RGBA8888
        // lays out in the same order. Any GraphicsMagick error ends in the catch below as a null
        // image.
        image.write(0, 0, unsigned(width), unsigned(height), "RGBA", Magick::CharPixel,
                    picture.bits());
        return picture;
    } catch (const std::exception &) {
        return {};
    }
}

// An icon file holds its picture in several sizes: the largest is shown.
QImage readLargestIcon(QImageReader &reader)
{
    QImage largest;
    do {
        const QImage image = reader.read();
        // Frames are compared by area. For 16×16, 48×48 and 32×32 frames, the 48×48 one (2304)
        // wins. A frame that fails to read is null, with area 0, and never wins.
        if (image.width() * image.height() > largest.width() * largest.height())
            largest = image;
    } while (reader.jumpToNextImage());
    return largest;
}

} // namespace

QImage readPicture(const QString &path, const std::string &format)
{
    if (format == "pcx")
        return readWithMagick(path, "PCX");
    if (format == "wmf")
        return readWithMagick(path, "WMF");
    if (format == "png" || format == "svg" || format == "webp" || format == "tif"
        || format == "tiff") {
        // Newer kinds: read by whichever of Qt's readers recognises the content.
        QImageReader reader(path);
        // These endings name a kind loosely, so the file's content picks the reader.
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
        return reader.read();
    }
    if (format != "jpg" && format != "gif" && format != "ico" && format != "bmp")
        return {};
    QImageReader reader(path, QByteArray::fromStdString(format));
    reader.setAutoTransform(true);
    // jpg, gif, bmp and ico are read with the format their ending names.
    return format == "ico" ? readLargestIcon(reader) : reader.read();
}

} // namespace kestrane
