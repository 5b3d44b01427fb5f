#pragma once
// Windows-1252, the single-byte code page of library, category and links files. The texts a
// user keeps are in the stored form built on it (StoredText.h); these functions convert the
// code page alone, for what takes nothing else: passwords and attachment folder names.
#include <string>
#include <string_view>

namespace kestrane {

// UTF-8 to Windows-1252; a character the code page cannot hold (or a byte that is not
// UTF-8) becomes `unmapped`.
std::string utf8ToCp1252(std::string_view utf8, char unmapped = '?');
// The Unicode character of a Windows-1252 byte; the five undefined codes map to the C1
// controls of the same value.
char32_t cp1252CodePoint(unsigned char c);
// The Windows-1252 byte of a Unicode character, or -1 when the code page has none.
int cp1252Byte(char32_t cp);
// Windows-1252 to UTF-8; the five undefined codes map to the C1 controls of the same value.
std::string cp1252ToUtf8(std::string_view cp1252);
// True when every character of a UTF-8 text has a place in Windows-1252.
bool fitsCp1252(std::string_view utf8);
// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);
// True when every byte is below 0x80.
bool isAscii(std::string_view bytes);
// Folds a Windows-1252 letter to its small form: A-Z, 0xC0-0xDE except 0xD7, Š Œ Ž Ÿ.
unsigned char foldCase(unsigned char c);

} // namespace kestrane
