/*
 * Folds a search key once and derives the Windows-1252 bytes that find it in a text without
 * references. It also finds, on first request, the stored forms of the characters that fold to
 * ASCII, and keeps them for every later call.
 */
#include "search/UnicodeKey.h"

#include "formats/Cp1252.h"
#include "formats/StoredText.h"
#include "search/UnicodeFolding.h"

#include <algorithm>

namespace kestrane {
namespace {

// The Windows-1252 byte whose character folds to folded, if one does.
std::optional<char> byteFoldingTo(char32_t folded)
{
    // The lowest byte whose character folds to folded is taken.
    for (int b = 0; b < 256; ++b)
        if (simpleCaseFold(cp1252CodePoint(static_cast<unsigned char>(b))) == folded)
            return char(b);
    return std::nullopt;
}

} // namespace

UnicodeKey::UnicodeKey(std::string_view key)
    : folded_(foldedCharacters(key))
{
    ascii_ = std::all_of(folded_.begin(), folded_.end(), [](char32_t c) { return c < 0x80; });
    // A key without references keeps its own bytes.
    if (!holdsReference(key)) {
        bytes_ = std::string(key);
        return;
    }
    std::string bytes;
    for (const char32_t c : folded_) {
        const auto b = c < 0x80 ? std::optional<char>(char(c)) : byteFoldingTo(c);
        // One folded character that no byte folds to, such as 日, leaves bytes_ empty.
        if (!b)
            return;
        bytes += *b;
    }
    bytes_ = std::move(bytes);
}

bool UnicodeKey::foundIn(std::string_view stored) const
{
    return foldedCharacters(stored).find(folded_) != std::u32string::npos;
}

const std::vector<std::string> &UnicodeKey::asciiMakers()
{
    // The scan over every code point runs only once; later calls return the same makers_.
    if (!makersFound_)
        for (const char32_t cp : charactersFoldingToAscii())
            makers_.push_back(codePointToStored(cp));
    makersFound_ = true;
    return makers_;
}

} // namespace kestrane
