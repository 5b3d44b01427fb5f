#pragma once
// Attached pictures read with the reader their name's ending names: Qt's own readers for
// jpg, gif, ico and bmp; GraphicsMagick for pcx and wmf, which Qt cannot read.
#include <QImage>
#include <QString>

#include <string>

namespace kestrane {

// The picture at path read as format ("jpg", "gif", "ico", "wmf", "bmp", "pcx"); an icon
// file in its largest size. A null image when the file cannot be read as that format.
// GraphicsMagick is told the format outright, so a file's first bytes never hand it to
// another reader (a ".pcx" holding PostScript never starts an interpreter).
QImage readPicture(const QString &path, const std::string &format);

} // namespace kestrane
