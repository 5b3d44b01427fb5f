/*
 * Classifies an attached file by its name alone. fileKind first checks the extension after the
 * last dot against the newer picture kinds, then checks the last three characters against a fixed
 * table. iconOf maps the resulting kind to a tree icon, and pictureFormat uses the same two tests
 * to name a reader for the preview.
 */
#include "attachments/FileKind.h"

#include <algorithm>
#include <utility>

namespace kestrane {

std::string nameEnding(std::string_view name)
{
    // For example, "Report.DOC" gives "doc", "ab" gives "ab", and an empty name gives "". Only
    // ASCII letters are lowered.
    std::string ending(name.substr(name.size() - std::min<size_t>(3, name.size())));
    for (char &c : ending)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return ending;
}

namespace {

// The extension after the last dot, in lower case ("" when none).
std::string extensionOf(std::string_view name)
{
    const auto dot = name.rfind('.');
    // For example, "a.tar.GZ" gives "gz", and "archive" with no dot gives "".
    std::string extension(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    for (char &c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return extension;
}

bool isNewerPictureKind(const std::string &extension)
{
    for (const char *known : { "png", "svg", "webp", "tif", "tiff" })
        if (extension == known)
            return true;
    return false;
}

} // namespace

std::string pictureFormat(std::string_view name)
{
    const std::string extension = extensionOf(name);
    // For example, "photo.PNG" gives "png", while "scan.jpeg" gives its last three characters,
    // "peg".
    return isNewerPictureKind(extension) ? extension : nameEnding(name);
}

FileKind fileKind(std::string_view name)
{
    // The extension is tested first, so "x.tiff" is a picture even though its ending "iff" appears
    // in no table.
    if (isNewerPictureKind(extensionOf(name)))
        return FileKind::Picture;
    static constexpr std::pair<std::string_view, FileKind> kEndings[] = {
        { "xls", FileKind::Spreadsheet },      { "doc", FileKind::WordDocument },
        { "txt", FileKind::PlainText },        { "rtf", FileKind::RichText },
        { "pdf", FileKind::PortableDocument }, { "jpg", FileKind::Picture },
        { "gif", FileKind::Picture },          { "ico", FileKind::Picture },
        { "wmf", FileKind::Picture },          { "bmp", FileKind::Picture },
        { "pcx", FileKind::Picture },
    };
    const std::string ending = nameEnding(name);
    // The whole ending must match, so "notes.xlsx", ending in "lsx", is Other.
    for (const auto &[known, kind] : kEndings)
        if (ending == known)
            return kind;
    return FileKind::Other;
}

TreeIcon iconOf(FileKind kind)
{
    switch (kind) {
    case FileKind::Spreadsheet:
        return SpreadsheetIcon;
    case FileKind::WordDocument:
        return WordDocumentIcon;
    case FileKind::PlainText:
        return PlainTextIcon;
    case FileKind::RichText:
        return RichTextIcon;
    case FileKind::PortableDocument:
        return PortableDocumentIcon;
    case FileKind::Picture:
        return PictureIcon;
    case FileKind::Other:
        break;
    }
    // Other, and any value outside the cases, falls through to this icon.
    return OtherFileIcon;
}

} // namespace kestrane
