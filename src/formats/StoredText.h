#pragma once
// The stored form of the texts a user keeps in library, category and links files: one
// Windows-1252 byte for each character the code page holds, and a decimal character
// reference "&#N;" for every other character and for ÿ, whose byte the shift cannot store.
// Logic keeps texts in this form; it is decoded only where a text is shown or compared.
// README.md beside this file has the table.
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrane {

// What a byte that is not UTF-8 is taken as.
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
// The longest reference, "&#1114111;".
inline constexpr size_t LONGEST_REFERENCE = 10;

// Whether a character is stored as one byte (not as a reference).
bool storedAsByte(char32_t cp);
// The number of stored characters (bytes) a character takes.
size_t storedLength(char32_t cp);

// The length of the reference that starts at stored[i], and its character in cp; 0 when
// none starts there. Only the canonical form ("&#", decimal digits without a leading zero,
// ";") naming a Unicode scalar value that is not stored as a byte is a reference: anything
// else is text as it stands.
size_t referenceAt(std::string_view stored, size_t i, char32_t &cp);
// Whether the text holds a reference.
bool holdsReference(std::string_view stored);
// The character at stored[i] and, in length, how many bytes it takes there.
char32_t storedCharacterAt(std::string_view stored, size_t i, size_t &length);

// UTF-8 (as typed, given on a command line or read from a file) to the stored form. A byte
// that is not UTF-8 is taken as U+FFFD, the replacement character.
std::string utf8ToStored(std::string_view utf8);
void appendUtf8AsStored(std::string &out, std::string_view utf8);
// Windows-1252 bytes to the stored form: only ÿ changes.
std::string cp1252ToStored(std::string_view cp1252);
// The stored form of one character.
std::string codePointToStored(char32_t cp);

// The stored form to UTF-8, each reference as its character.
std::string storedToUtf8(std::string_view stored);
void appendStoredAsUtf8(std::string &out, std::string_view stored);

// The length of the longest beginning of a stored text that takes at most room bytes and
// ends between whole characters, never inside a reference.
size_t wholeCharactersWithin(std::string_view stored, size_t room);

// The order of titles: character by character, a byte by its Windows-1252 code (ÿ as 255),
// every character stored as a reference after all of those, by its code point; a text that
// begins another sorts first. Negative, zero or positive as a sorts before, with or after b.
int compareStored(std::string_view a, std::string_view b);

} // namespace kestrane
