/*
 * Converts between UTF-8 and Windows-1252, which differs from Latin-1 only at 0x80 to 0x9F, looked
 * up in kHighControls. Encoding turns code points with no byte, and malformed UTF-8, into the
 * caller's unmapped byte; fitsCp1252 accepts text that survives the round trip.
 */
#include "formats/Cp1252.h"

#include "formats/Utf8.h"

#include <array>

namespace kestrane {
namespace {

// Unicode code points of the bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> kHighControls
    = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

} // namespace

char32_t cp1252CodePoint(unsigned char c)
{
    // Every other byte is its own code point: 0xE9 gives U+00E9.
    return (c >= 0x80 && c <= 0x9F) ? kHighControls[c - 0x80] : char32_t(c);
}

int cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    // The characters of 0x80-0x9F lie in three stretches; most others are in none.
    const bool inStretch
        = cp <= 0x192 || (cp >= 0x2C6 && cp <= 0x2DC) || (cp >= 0x2013 && cp <= 0x2122);
    if (!inStretch)
        return -1;
    // The undefined bytes hold their own values in the table, so U+0081 comes back as 0x81.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp)
            return 0x80 + i;
    return -1;
}

std::string utf8ToCp1252(std::string_view utf8, char unmapped)
{
    std::string out;
    convertUtf8(out, utf8, [unmapped](std::string &to, char32_t cp, bool wellFormed) {
        const int byte = wellFormed ? cp1252Byte(cp) : -1;
        to += byte < 0 ? unmapped : char(byte);
    });
    return out;
}

std::string cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 8);
    for (char c : cp1252) {
        if (static_cast<unsigned char>(c) < 0x80)
            out += c;
        else
            appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(c)));
    }
    return out;
}

bool fitsCp1252(std::string_view utf8)
{
    // Any replaced or malformed character makes the result differ from the input.
    return cp1252ToUtf8(utf8ToCp1252(utf8)) == utf8;
}

bool isValidUtf8(std::string_view bytes)
{
    // Decodes only from each byte above 0x7F; a length of 0 marks a malformed sequence.
    for (size_t i = firstHighByte(bytes, 0); i < bytes.size(); i = firstHighByte(bytes, i)) {
        char32_t cp = 0;
        const size_t len = decodeUtf8(bytes, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

bool isAscii(std::string_view bytes)
{
    return firstHighByte(bytes, 0) == bytes.size();
}

unsigned char foldCase(unsigned char c)
{
    // 0xC0 to 0xDE are capitals 0x20 below their small forms, except 0xD7, which is no letter.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    switch (c) {
    case 0x8A:
        return 0x9A; // Š
    case 0x8C:
        return 0x9C; // Œ
    case 0x8E:
        return 0x9E; // Ž
    case 0x9F:
        return 0xFF; // Ÿ
    default:
        return c;
    }
}

} // namespace kestrane
