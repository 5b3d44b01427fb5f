#pragma once
// Windows-1252, the single-byte code page of library, category and links files.
// Logic keeps every text as a std::string of Windows-1252 bytes; these functions
// convert at the edges (terminal, exchange files, windows).
#include <string>
#include <string_view>

namespace kestrane {

// UTF-8 to Windows-1252; a character the code page cannot hold (or a byte that is not
// UTF-8) becomes `unmapped`.
std::string utf8ToCp1252(std::string_view utf8, char unmapped = '?');
// The same, appended to out.
void appendUtf8AsCp1252(std::string &out, std::string_view utf8, char unmapped = '?');
// The first character of the UTF-8 text that Windows-1252 cannot hold (as UTF-8), or ""
// when it can hold them all. A byte that is not UTF-8 counts as such a character.
std::string firstUnstorableCharacter(std::string_view utf8);
// The Windows-1252 byte of a Unicode character; '?' when the code page has none.
char codePointToCp1252(char32_t cp);
// Windows-1252 to UTF-8; the five undefined codes map to the C1 controls of the same value.
std::string cp1252ToUtf8(std::string_view cp1252);
// The same, appended to out.
void appendCp1252AsUtf8(std::string &out, std::string_view cp1252);
// True when every character of a UTF-8 text has a place in Windows-1252.
bool fitsCp1252(std::string_view utf8);
// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);
// True when every byte is below 0x80.
bool isAscii(std::string_view bytes);
// Folds a Windows-1252 letter to its small form: A-Z, 0xC0-0xDE except 0xD7, Š Œ Ž Ÿ.
unsigned char foldCase(unsigned char c);

} // namespace kestrane
