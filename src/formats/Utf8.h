#pragma once
// UTF-8 sequences one character at a time, for the conversions of Windows-1252 and of the
// stored form.
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrane {

// Decodes the sequence at bytes[i]; returns its length, or 0 when it is not well-formed
// UTF-8 (cut short, overlong, a surrogate or beyond U+10FFFF).
size_t decodeUtf8(std::string_view bytes, size_t i, char32_t &cp);
// Appends the UTF-8 sequence of a Unicode scalar value.
void appendUtf8(std::string &out, char32_t cp);
// The index of the first byte at or after from that is 0x80 or above, or bytes.size():
// eight bytes are tested at once, as exchange files run to hundreds of MB of mostly ASCII.
size_t firstHighByte(std::string_view bytes, size_t from);

// Converts UTF-8 into out: runs of ASCII are copied as they are, and each other character
// goes to convert(out, cp, wellFormed); a byte that is not well-formed UTF-8 is passed on
// alone with wellFormed false.
template <typename Convert>
void convertUtf8(std::string &out, std::string_view utf8, Convert convert)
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
        convert(out, cp, len != 0);
        i += len == 0 ? 1 : len;
    }
}

} // namespace kestrane
