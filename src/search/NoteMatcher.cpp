#include "search/NoteMatcher.h"

#include "formats/LibraryFile.h"
#include "formats/Text.h"

#include <cstring>
#include <utility>

namespace kestrane {

NoteMatcher::NoteMatcher(std::string_view key, std::string libraryFolderPath)
    : plain_(key)
    , stored_(key, TEXT_SHIFT)
    , searched_(std::move(libraryFolderPath))
{ }

bool NoteMatcher::matches(const RecordRow &row, std::string_view stored)
{
    // The body between its padding, as loading it strips that.
    const std::string_view body = blanksTrimmed(stored);
    // An occurrence that is not wholly inside the body lies within the key's length less
    // one of the body's start or end. A zero byte stands for no character, and a body
    // shorter than that may hold the key across both ends: those are searched decoded.
    const size_t edge = plain_.size() == 0 ? 0 : plain_.size() - 1;
    if (body.size() < edge || std::memchr(body.data(), 0, body.size()))
        return plain_.foundIn(searched_.build(row, decodeText(body)));
    if (plain_.foundIn(searched_.head(row, decodeText(body.substr(0, edge)))))
        return true;
    if (stored_.foundIn(body))
        return true;
    return plain_.foundIn(searched_.tail(row, decodeText(body.substr(body.size() - edge))));
}

} // namespace kestrane
