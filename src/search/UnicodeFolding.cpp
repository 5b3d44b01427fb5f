#include "search/UnicodeFolding.h"

#include "formats/StoredText.h"

#include <cstdlib>
#include <memory>
#include <utf8proc.h>

namespace kestrane {
namespace {

// The full case folding of a character (ß to "ss").
std::u32string fullCaseFold(char32_t cp)
{
    utf8proc_int32_t folded[8];
    int boundClass = 0;
    const auto n
        = utf8proc_decompose_char(utf8proc_int32_t(cp), folded, 8, UTF8PROC_CASEFOLD, &boundClass);
    if (n <= 0 || n > 8)
        return std::u32string(1, cp);
    return std::u32string(folded, folded + n);
}

// The text's characters in NFC, as utf8proc composes them from UTF-8.
std::u32string normalCharacters(const std::string &utf8)
{
    utf8proc_uint8_t *composed = nullptr;
    const auto n = utf8proc_map(reinterpret_cast<const utf8proc_uint8_t *>(utf8.data()),
                                utf8proc_ssize_t(utf8.size()), &composed,
                                utf8proc_option_t(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
    const auto *bytes = n >= 0 ? composed : reinterpret_cast<const utf8proc_uint8_t *>(utf8.data());
    const utf8proc_ssize_t length = n >= 0 ? n : utf8proc_ssize_t(utf8.size());
    std::u32string out;
    out.reserve(size_t(length));
    for (utf8proc_ssize_t i = 0; i < length;) {
        utf8proc_int32_t cp = 0;
        const auto step = utf8proc_iterate(bytes + i, length - i, &cp);
        if (step <= 0)
            break;
        out += char32_t(cp);
        i += step;
    }
    return out;
}

} // namespace

char32_t simpleCaseFold(char32_t cp)
{
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
    const std::u32string full = fullCaseFold(cp);
    if (full.size() == 1)
        return full[0];
    // Where the full folding is longer, the simple one is the small letter that folds the
    // same way (ẞ to ß), or the character itself (ß, and İ, whose small letter does not).
    const auto lower = char32_t(utf8proc_tolower(utf8proc_int32_t(cp)));
    return lower != cp && fullCaseFold(lower) == full ? lower : cp;
}

std::u32string foldedCharacters(std::string_view stored)
{
    std::u32string folded = normalCharacters(storedToUtf8(stored));
    for (char32_t &cp : folded)
        cp = simpleCaseFold(cp);
    return folded;
}

std::u32string charactersFoldingToAscii()
{
    std::u32string found;
    std::string utf8;
    for (char32_t cp = 0x80; cp <= 0x10FFFF; ++cp) {
        if ((cp >= 0xD800 && cp <= 0xDFFF) || storedAsByte(cp))
            continue;
        // Only a character with a folding or a decomposition can become another.
        const utf8proc_property_t *property = utf8proc_get_property(utf8proc_int32_t(cp));
        if (property->casefold_seqindex == UINT16_MAX && property->decomp_seqindex == UINT16_MAX)
            continue;
        utf8.clear();
        appendStoredAsUtf8(utf8, codePointToStored(cp));
        for (const char32_t c : normalCharacters(utf8))
            if (simpleCaseFold(c) < 0x80) {
                found += cp;
                break;
            }
    }
    return found;
}

} // namespace kestrane
