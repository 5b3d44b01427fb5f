#pragma once
// Texts as a search compares them: in one normal form (NFC) and with Unicode's simple case
// folding, for every script, through utf8proc's tables.
#include <string>
#include <string_view>

namespace kestrane {

// The simple case folding of a character (one character for one): Ω and ω fold to ω,
// ẞ to ß, and a character without another case to itself.
char32_t simpleCaseFold(char32_t cp);
// The characters of a text in the stored form, in NFC, each folded.
std::u32string foldedCharacters(std::string_view stored);
// Whether a character, folded in NFC, may stand for or change an ASCII character where it
// stands: a combining mark, or a character whose normal form or folding holds ASCII (the
// Kelvin sign folds to k).
bool reachesAscii(char32_t cp);

} // namespace kestrane
