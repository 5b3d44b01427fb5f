#include "search/UnicodeKey.h"

#include "formats/Cp1252.h"
#include "formats/StoredText.h"
#include "search/UnicodeFolding.h"

#include <algorithm>
#include <cstring>

namespace kestrane {
namespace {

// The Windows-1252 byte whose character folds to folded, if one does.
std::optional<char> byteFoldingTo(char32_t folded)
{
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
    if (!holdsReference(key)) {
        bytes_ = std::string(key);
        return;
    }
    std::string bytes;
    for (const char32_t c : folded_) {
        const auto b = c < 0x80 ? std::optional<char>(char(c)) : byteFoldingTo(c);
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

UnicodeKey::References UnicodeKey::referencesIn(std::string_view stored)
{
    References found = References::None;
    char32_t cp = 0;
    for (size_t i = stored.find('&'); i != std::string_view::npos; i = stored.find('&', i + 1)) {
        if (referenceAt(stored, i, cp) == 0)
            continue;
        // Only for a key of ASCII characters does a reference that folds to none of them
        // leave the bytes' finds as they are.
        if (!ascii_ || !bytes_ || !plainReference(cp))
            return References::Other;
        found = References::Plain;
    }
    return found;
}

bool UnicodeKey::plainReference(char32_t cp)
{
    const auto known = plain_.find(cp);
    if (known != plain_.end())
        return known->second;
    return plain_[cp] = !reachesAscii(cp);
}

} // namespace kestrane
