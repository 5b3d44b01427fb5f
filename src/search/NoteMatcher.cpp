#include "search/NoteMatcher.h"

#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "formats/Text.h"

#include <cstring>
#include <utility>

namespace kestrane {
namespace {

// An ampersand as the library file stores it: a body without one holds no reference.
constexpr char kShiftedAmpersand = char('&' + TEXT_SHIFT);

} // namespace

NoteMatcher::NoteMatcher(std::string_view key, std::string libraryFolderPath)
    : key_(key)
    , searched_(std::move(libraryFolderPath))
{
    if (key_.bytes()) {
        plain_.emplace(*key_.bytes());
        stored_.emplace(*key_.bytes(), TEXT_SHIFT);
    }
}

bool NoteMatcher::matches(const RecordRow &row, std::string_view stored)
{
    // The body between its padding, as loading it strips that.
    const std::string_view body = blanksTrimmed(stored);
    // The names of attached files and the links are read only for a note that has them.
    const bool elsewhere = holdsReference(row.title) || holdsReference(row.category)
        || !blanksTrimmed(row.folderName).empty();
    const bool inBody = std::memchr(body.data(), kShiftedAmpersand, body.size()) != nullptr;
    if (!elsewhere && !inBody)
        return plain_ && matchesBytes(row, body, *stored_);
    if (elsewhere || !key_.ascii())
        return matchesDecoded(row, body);
    // A key of ASCII characters is looked for in the stored bytes first; where they find
    // it, a reference may hold it or a mark change its last letter; where they do not,
    // only a character folding to ASCII can hold it. The same walk looks for both.
    findMakers();
    if (!matchesBytes(row, body, *storedOrMaker_))
        return false;
    const std::string_view text = searched_.buildFromStored(row, body);
    return !holdsReference(text) || key_.foundIn(text);
}

void NoteMatcher::findMakers()
{
    if (storedOrMaker_)
        return;
    const std::vector<std::string> &makers = key_.asciiMakers();
    storedOrMaker_.emplace(*key_.bytes(), TEXT_SHIFT, makers);
    plainOrMaker_.emplace(*key_.bytes(), 0, makers);
}

bool NoteMatcher::matchesBytes(const RecordRow &row, std::string_view body, const FoldedKey &inBody)
{
    // An occurrence that is not wholly inside the body lies within the key's length less
    // one of the body's start or end. A zero byte stands for no character, and a body
    // shorter than that may hold the key across both ends: those are searched decoded.
    const size_t edge = plain_->size() == 0 ? 0 : plain_->size() - 1;
    if (body.size() < edge || std::memchr(body.data(), 0, body.size()))
        return plain_->foundIn(searched_.build(row, decodeText(body))) || inBody.markedIn(body);
    if (plain_->foundIn(searched_.head(row, decodeText(body.substr(0, edge)))))
        return true;
    if (inBody.foundIn(body))
        return true;
    return plain_->foundIn(searched_.tail(row, decodeText(body.substr(body.size() - edge))));
}

bool NoteMatcher::matchesDecoded(const RecordRow &row, std::string_view body)
{
    const std::string_view text = searched_.buildFromStored(row, body);
    if (key_.ascii()) {
        findMakers();
        return plainOrMaker_->foundIn(text) && (!holdsReference(text) || key_.foundIn(text));
    }
    if (!holdsReference(text))
        return plain_ && plain_->foundIn(text);
    return key_.foundIn(text);
}

} // namespace kestrane
