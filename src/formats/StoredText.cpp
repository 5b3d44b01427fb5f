/*
 * Converts text between UTF-8 or Windows-1252 and the stored form, in which a character the code
 * page lacks, and 0xFF, is written as "&#N;". Runs of ASCII other than '&' are found eight bytes
 * at a time and copied unchanged; only the bytes after them are converted. referenceAt is the one
 * parser of references, and storedCharacterAt, holdsReference, wholeCharactersWithin and
 * compareStored all rely on it, so an '&' that does not start a canonical reference is plain text.
 */
#include "formats/StoredText.h"

#include "formats/Cp1252.h"
#include "formats/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace kestrane {
namespace {

constexpr char32_t kLastScalar = 0x10FFFF;
constexpr unsigned char kSmallYDiaeresis = 0xFF;

// The index of the first byte at or after from that is 0x80 or above or an ampersand, or
// bytes.size(): the bytes between need no conversion. Eight bytes are tested at once.
size_t firstSpecialByte(std::string_view bytes, size_t from)
{
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    constexpr uint64_t kAmpersands = 0x2626262626262626ULL;
    size_t i = from;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        // XOR with '&' in every byte turns each ampersand into a zero byte.
        const uint64_t xored = word ^ kAmpersands;
        // (x - ones) & ~x & high sets a high bit for a zero byte; a hit only stops the word loop,
        // and the byte loop below finds the exact index.
        if ((word & kHighBits) || ((xored - kOnes) & ~xored & kHighBits))
            break;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80 && bytes[i] != '&')
        ++i;
    return i;
}

void appendReference(std::string &out, char32_t cp)
{
    char digits[8];
    // Eight digits are more than enough: the largest scalar, 1114111, has seven.
    const auto end = std::to_chars(digits, digits + sizeof digits, uint32_t(cp)).ptr;
    out += "&#";
    out.append(digits, end);
    out += ';';
}

void appendCharacterAsStored(std::string &out, char32_t cp)
{
    if (storedAsByte(cp))
        out += char(cp1252Byte(cp));
    else
        appendReference(out, cp);
}

} // namespace

bool storedAsByte(char32_t cp)
{
    // A negative cp1252Byte means the code page lacks the character; 0xFF is excluded even though
    // the code page holds it.
    return cp != kSmallYDiaeresis && cp1252Byte(cp) >= 0;
}

size_t storedLength(char32_t cp)
{
    if (storedAsByte(cp))
        return 1;
    // For U+4E2D (20013): 5 digits plus "&#" and ";" makes 8 bytes; for ÿ, "&#255;" is 6.
    size_t digits = 1;
    for (char32_t rest = cp / 10; rest > 0; rest /= 10)
        ++digits;
    return digits + 3;
}

size_t referenceAt(std::string_view stored, size_t i, char32_t &cp)
{
    // At least "&#d;" (4 bytes) is needed, and a first digit of 1 to 9 rejects a leading zero.
    if (i + 4 > stored.size() || stored[i] != '&' || stored[i + 1] != '#' || stored[i + 2] < '1'
        || stored[i + 2] > '9')
        return 0;
    char32_t value = 0;
    size_t k = i + 2;
    // Digits are read at most up to i + 8, seven at most, so value cannot overflow; the ';' must
    // follow them.
    for (; k < stored.size() && k < i + LONGEST_REFERENCE - 1; ++k) {
        const char c = stored[k];
        if (c < '0' || c > '9')
            break;
        value = value * 10 + char32_t(c - '0');
    }
    if (k == stored.size() || stored[k] != ';')
        return 0;
    // A value that has a byte form, such as "&#65;", is not a reference, so each character has
    // only one stored form.
    if (value > kLastScalar || (value >= 0xD800 && value <= 0xDFFF) || storedAsByte(value))
        return 0;
    cp = value;
    return k + 1 - i;
}

bool holdsReference(std::string_view stored)
{
    char32_t cp = 0;
    for (const char *at = static_cast<const char *>(std::memchr(stored.data(), '&', stored.size()));
         at != nullptr;) {
        const size_t i = size_t(at - stored.data());
        if (referenceAt(stored, i, cp) != 0)
            return true;
        // The search resumes just after this '&', over the bytes left after it.
        at = static_cast<const char *>(std::memchr(at + 1, '&', stored.size() - i - 1));
    }
    return false;
}

char32_t storedCharacterAt(std::string_view stored, size_t i, size_t &length)
{
    char32_t cp = 0;
    // A length of 0 from referenceAt means a plain byte of length 1, decoded as Windows-1252.
    length = stored[i] == '&' ? referenceAt(stored, i, cp) : 0;
    if (length != 0)
        return cp;
    length = 1;
    return cp1252CodePoint(static_cast<unsigned char>(stored[i]));
}

std::string utf8ToStored(std::string_view utf8)
{
    std::string out;
    appendUtf8AsStored(out, utf8);
    return out;
}

void appendUtf8AsStored(std::string &out, std::string_view utf8)
{
    convertUtf8(out, utf8, [](std::string &to, char32_t cp, bool wellFormed) {
        // A malformed byte becomes U+FFFD, which the code page lacks, so it is stored as
        // "&#65533;".
        appendCharacterAsStored(to, wellFormed ? cp : REPLACEMENT_CHARACTER);
    });
}

std::string cp1252ToStored(std::string_view cp1252)
{
    std::string out;
    out.reserve(cp1252.size());
    for (const char c : cp1252) {
        // Only 0xFF changes, to "&#255;"; every other byte is copied as it stands.
        if (static_cast<unsigned char>(c) == kSmallYDiaeresis)
            appendReference(out, kSmallYDiaeresis);
        else
            out += c;
    }
    return out;
}

std::string codePointToStored(char32_t cp)
{
    std::string out;
    appendCharacterAsStored(out, cp);
    return out;
}

std::string storedToUtf8(std::string_view stored)
{
    std::string out;
    out.reserve(stored.size() + stored.size() / 8);
    appendStoredAsUtf8(out, stored);
    return out;
}

void appendStoredAsUtf8(std::string &out, std::string_view stored)
{
    for (size_t i = 0; i < stored.size();) {
        const size_t special = firstSpecialByte(stored, i);
        out.append(stored.substr(i, special - i));
        i = special;
        if (i == stored.size())
            break;
        size_t length = 0;
        // An '&' that does not start a reference, or a high byte, is decoded through
        // storedCharacterAt as a single Windows-1252 character.
        appendUtf8(out, storedCharacterAt(stored, i, length));
        i += length;
    }
}

size_t wholeCharactersWithin(std::string_view stored, size_t room)
{
    if (stored.size() <= room)
        return stored.size();
    // A reference that holds the first byte left out starts at most nine bytes before it.
    const size_t from = room >= LONGEST_REFERENCE - 1 ? room - (LONGEST_REFERENCE - 1) : 0;
    char32_t cp = 0;
    for (size_t p = from; p < room; ++p)
        if (stored[p] == '&' && p + referenceAt(stored, p, cp) > room)
            return p;
    return room;
}

namespace {

// A character's place in the order of titles.
uint32_t orderOf(std::string_view stored, size_t i)
{
    char32_t cp = 0;
    if (stored[i] == '&' && referenceAt(stored, i, cp) != 0)
        return cp == kSmallYDiaeresis ? cp : 0x100 + cp;
    return static_cast<unsigned char>(stored[i]);
}

// The start of a reference in text that holds byte i, or i when none does.
size_t referenceHolding(std::string_view text, size_t i)
{
    // This is the same nine-byte window as in wholeCharactersWithin: a reference holding byte i
    // starts no earlier than that.
    const size_t from = i >= LONGEST_REFERENCE - 1 ? i - (LONGEST_REFERENCE - 1) : 0;
    char32_t cp = 0;
    for (size_t p = from; p < i; ++p)
        if (text[p] == '&' && p + referenceAt(text, p, cp) > i)
            return p;
    return i;
}

} // namespace

int compareStored(std::string_view a, std::string_view b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    // Where one text ends, the other's character there (a reference or not) follows.
    if (i == n)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // The texts agree up to i, so a reference that holds byte i starts at the same place in
    // both, and the characters there differ.
    const size_t p = std::min(referenceHolding(a, i), referenceHolding(b, i));
    const uint32_t x = orderOf(a, p);
    const uint32_t y = orderOf(b, p);
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace kestrane
