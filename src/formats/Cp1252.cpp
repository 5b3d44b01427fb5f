#include "formats/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kestrane {
namespace {

// Unicode code points of the bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char32_t, 32> kHighControls
    = { 0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178 };

char32_t toCodePoint(unsigned char c)
{
    return (c >= 0x80 && c <= 0x9F) ? kHighControls[c - 0x80] : char32_t(c);
}

int fromCodePoint(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == cp)
            return 0x80 + i;
    return -1;
}

void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at bytes[i]; returns its length, or 0 when malformed.
size_t decodeUtf8(std::string_view bytes, size_t i, char32_t &cp)
{
    const auto b0 = static_cast<unsigned char>(bytes[i]);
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
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// The index of the first byte at or after from that is 0x80 or above, or bytes.size():
// eight bytes are tested at once, as exchange files run to hundreds of MB of mostly ASCII.
size_t firstHighByte(std::string_view bytes, size_t from)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & kHighBits)
            break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

char codePointToCp1252(char32_t cp)
{
    const int byte = fromCodePoint(cp);
    return byte < 0 ? '?' : char(byte);
}

std::string utf8ToCp1252(std::string_view utf8, char unmapped)
{
    std::string out;
    appendUtf8AsCp1252(out, utf8, unmapped);
    return out;
}

void appendUtf8AsCp1252(std::string &out, std::string_view utf8, char unmapped)
{
    out.reserve(out.size() + utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t high = firstHighByte(utf8, i);
        out.append(utf8.substr(i, high - i));
        i = high;
        if (i == utf8.size())
            break;
        char32_t cp = 0;
        const size_t len = decodeUtf8(utf8, i, cp);
        if (len == 0) {
            out += unmapped;
            ++i;
            continue;
        }
        const int byte = fromCodePoint(cp);
        out += byte < 0 ? unmapped : char(byte);
        i += len;
    }
}

std::string firstUnstorableCharacter(std::string_view utf8)
{
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const size_t len = decodeUtf8(utf8, i, cp);
        if (len == 0)
            return std::string(utf8.substr(i, 1));
        if (fromCodePoint(cp) < 0)
            return std::string(utf8.substr(i, len));
        i += len;
    }
    return {};
}

void appendCp1252AsUtf8(std::string &out, std::string_view cp1252)
{
    for (char c : cp1252) {
        if (static_cast<unsigned char>(c) < 0x80)
            out += c;
        else
            appendUtf8(out, toCodePoint(static_cast<unsigned char>(c)));
    }
}

std::string cp1252ToUtf8(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size() + cp1252.size() / 8);
    appendCp1252AsUtf8(out, cp1252);
    return out;
}

bool fitsCp1252(std::string_view utf8)
{
    return cp1252ToUtf8(utf8ToCp1252(utf8)) == utf8;
}

bool isValidUtf8(std::string_view bytes)
{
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
