#include "search/SearchedText.h"

#include "formats/Cp1252.h"
#include "formats/FolderName.h"
#include "formats/LibraryFile.h"
#include "formats/LinksFile.h"
#include "formats/Text.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

namespace kestrane {
namespace fs = std::filesystem;
namespace {

// The desktop lists a folder by name without regard to case.
bool listedBefore(const std::string &a, const std::string &b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t k = 0; k < n; ++k) {
        const auto x = foldCase(static_cast<unsigned char>(a[k]));
        const auto y = foldCase(static_cast<unsigned char>(b[k]));
        if (x != y)
            return x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

SearchedTextBuilder::SearchedTextBuilder(std::string libraryFolderPath)
    : libraryFolderPath_(std::move(libraryFolderPath))
{
    text_.reserve(size_t(TITLE_WIDTH + BODY_WIDTH + CATEGORY_WIDTH) + 64);
}

std::string_view SearchedTextBuilder::build(const RecordRow &row)
{
    text_.clear();
    char number[8];
    const auto end = std::to_chars(number, number + sizeof number, row.recordNumber).ptr;
    text_.append(number, end);
    text_ += ' ';
    text_ += row.title;
    text_ += ' ';
    text_ += row.body;
    text_ += ' ';
    text_ += row.category;
    const std::string folderName = trimBlanks(row.folderName);
    if (!folderName.empty())
        appendAttachments(folderName);
    return text_;
}

void SearchedTextBuilder::appendAttachments(const std::string &folderName)
{
    const std::string nativeName = cp1252ToUtf8(folderName);
    if (!isSafeFolderName(nativeName))
        return;
    const fs::path folder = fs::path(libraryFolderPath_) / nativeName;
    names_.clear();
    bool hasLinks = false;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), done; !ec && it != done; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Hidden files stay out of the listing, as on the desktop.
        if (name.empty() || name.front() == '.' || !it->is_regular_file(ec))
            continue;
        hasLinks = hasLinks || name == LINKS_FILE_NAME;
        names_.push_back(utf8ToCp1252(name));
    }
    std::sort(names_.begin(), names_.end(), listedBefore);
    for (const auto &name : names_) {
        text_ += ' ';
        text_ += name;
    }
    if (hasLinks)
        appendLinkTexts((folder / LINKS_FILE_NAME).string());
}

void SearchedTextBuilder::appendLinkTexts(const std::string &linksPath)
{
    std::vector<LinkEntry> entries;
    try {
        entries = readLinkEntries(linksPath);
    } catch (const StoreError &) {
        // A links file that cannot be read adds nothing.
    }
    for (const LinkEntry &entry : entries) {
        text_ += ' ';
        text_ += entry.text;
    }
}

} // namespace kestrane
