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
// The characters beyond Windows-1252 that, folded in NFC, hold an ASCII character: the
// Kelvin sign folds to k, the Greek question mark is ";" in NFC. Found in utf8proc's tables.
std::u32string charactersFoldingToAscii();

} // namespace kestrane
