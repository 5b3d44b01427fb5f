/*
 * Builds, into one reused buffer, the text a search compares for a note: record number and title,
 * body, then category, attachment file names and link texts. build and buildFromStored make the
 * whole text and differ only in whether the body is already decoded. head and tail make just its
 * two ends, so a caller scanning the body elsewhere can still check occurrences across its edges.
 * Each returned view points into text_ and is overwritten by the next call.
 */
#include "search/SearchedText.h"

#include "attachments/AttachmentFolder.h"
#include "attachments/Links.h"
#include "formats/Cp1252.h"
#include "formats/FolderName.h"
#include "formats/LibraryFile.h"
#include "formats/LinksFile.h"
#include "formats/StoredText.h"
#include "formats/Text.h"

#include <charconv>

namespace kestrane {
SearchedTextBuilder::SearchedTextBuilder(std::string libraryFolderPath)
    : libraryFolderPath_(std::move(libraryFolderPath))
{
    // Room for the widest fields plus the number and spaces, so only attachment names and links
    // grow the buffer.
    text_.reserve(size_t(TITLE_WIDTH + BODY_WIDTH + CATEGORY_WIDTH) + 64);
}

std::string_view SearchedTextBuilder::build(const RecordRow &row, std::string_view body)
{
    text_.clear();
    appendHead(row);
    text_ += body;
    appendTail(row);
    return text_;
}

std::string_view SearchedTextBuilder::buildFromStored(const RecordRow &row,
                                                      std::string_view storedBody)
{
    text_.clear();
    appendHead(row);
    appendLoadedText(text_, storedBody, FieldKind::Shifted);
    appendTail(row);
    return text_;
}

std::string_view SearchedTextBuilder::head(const RecordRow &row, std::string_view bodyStart)
{
    text_.clear();
    appendHead(row);
    text_ += bodyStart;
    return text_;
}

std::string_view SearchedTextBuilder::tail(const RecordRow &row, std::string_view bodyEnd)
{
    // Assigning drops the previous text, so the tail starts with the body's end and carries no
    // head.
    text_.assign(bodyEnd);
    appendTail(row);
    return text_;
}

void SearchedTextBuilder::appendHead(const RecordRow &row)
{
    char number[8];
    const auto end = std::to_chars(number, number + sizeof number, row.recordNumber).ptr;
    text_.append(number, end);
    text_ += ' ';
    text_ += row.title;
    text_ += ' ';
}

void SearchedTextBuilder::appendTail(const RecordRow &row)
{
    text_ += ' ';
    text_ += row.category;
    // Only a folder name that is not blank leads to the attachment folder.
    const std::string folderName = trimBlanks(row.folderName);
    if (!folderName.empty())
        appendAttachments(folderName);
}

void SearchedTextBuilder::appendAttachments(const std::string &folderName)
{
    const std::string nativeName = cp1252ToUtf8(folderName);
    // A name that isAttachmentFolderName rejects adds nothing, and no folder is listed for it.
    if (!isAttachmentFolderName(nativeName))
        return;
    const std::string folder = libraryFolderPath_ + nativeName + "/";
    bool hasLinks = false;
    for (const std::string &name : listFolderFiles(folder)) {
        hasLinks = hasLinks || name == LINKS_FILE_NAME;
        text_ += ' ';
        // Names are turned back into the stored form, so the whole text is in one encoding.
        text_ += utf8ToStored(name);
    }
    // Link texts follow all the file names, whatever the links file's place in the listing.
    if (hasLinks)
        appendLinkTexts(folder);
}

void SearchedTextBuilder::appendLinkTexts(const std::string &folder)
{
    // A links file that cannot be read adds nothing.
    for (const LinkEntry &entry : readLinks(folder)) {
        text_ += ' ';
        text_ += entry.text;
    }
}

} // namespace kestrane
