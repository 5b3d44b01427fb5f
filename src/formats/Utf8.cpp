/*
 * Decodes one UTF-8 sequence, appends the sequence for a code point, and finds the first non-ASCII
 * byte; convertUtf8 in the header combines them. decodeUtf8 returns 0 for any sequence that is not
 * well-formed, and the caller then steps over one byte.
 */
#include "formats/Utf8.h"

#include <cstdint>
#include <cstring>

namespace kestrane {

size_t decodeUtf8(std::string_view bytes, size_t i, char32_t &cp)
{
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    // A lone continuation byte (10xxxxxx), or any byte from 0xF8 up, matches no pattern and gives
    // 0.
    size_t len = b0 < 0x80  ? 1
        : (b0 >> 5) == 0x6  ? 2
        : (b0 >> 4) == 0xE  ? 3
        : (b0 >> 3) == 0x1E ? 4
                            : 0;
    if (len == 0 || i + len > bytes.size())
        return 0;
    cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = { 0, 0, 0x80, 0x800, 0x10000 };
    // kMin rejects overlong forms: C0 80 decodes to 0, below 0x80, so it is refused.
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

size_t firstHighByte(std::string_view bytes, size_t from)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        // Any byte with its high bit set ends the word loop, and the byte loop finds which byte it
        // is.
        if (word & kHighBits)
            break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

} // namespace kestrane
