#pragma once
// What an attached file is, judged by the end of its name: the icon its node shows and
// whether it is previewed as a picture.
#include <string>
#include <string_view>

namespace kestrane {

enum class FileKind {
    Spreadsheet,
    WordDocument,
    PlainText,
    RichText,
    PortableDocument,
    Picture,
    Other
};

// Icons of the drawer trees, by their index in the note window's picture list.
enum TreeIcon : int {
    SpreadsheetIcon = 2,
    WordDocumentIcon = 3,
    RichTextIcon = 4,
    OtherFileIcon = 5,
    EmailIcon = 6,
    WebLinkIcon = 7,
    PlainTextIcon = 8,
    PortableDocumentIcon = 10,
    PictureIcon = 11,
    PlaceholderIcon = 12
};

// The last three characters of a name in lower case; a shorter name whole. A picture's
// ending names the reader that opens it ("jpg", "gif", "ico", "wmf", "bmp", "pcx").
std::string nameEnding(std::string_view name);

// The reader of a picture by its name: the extensions of the newer kinds ("png", "svg",
// "webp", "tif", "tiff"), whose readers recognise the content, or else nameEnding(name).
std::string pictureFormat(std::string_view name);

// By the name's ending: "xls", "doc", "txt", "rtf", "pdf", the picture endings, or other;
// and a picture by the extensions of the newer kinds. So ".xlsx" and ".jpeg" are other
// files and ".DOC" a word-processor document.
FileKind fileKind(std::string_view name);

TreeIcon iconOf(FileKind kind);

} // namespace kestrane
