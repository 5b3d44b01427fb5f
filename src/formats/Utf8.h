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

} // namespace kestrane
