#pragma once
// A search key as every script compares it: folded in NFC (UnicodeFolding), with the
// Windows-1252 bytes that find it in a text without references, so that such texts are
// searched byte for byte as before.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

class UnicodeKey
{
public:
    // key is in the stored form.
    explicit UnicodeKey(std::string_view key);

    // The bytes that find the key, letters folded as Windows-1252 folds them, in a text
    // without references; none when such a text cannot hold the key (日 is in none).
    const std::optional<std::string> &bytes() const { return bytes_; }

    // Whether every character of the key, folded, is ASCII.
    bool ascii() const { return ascii_; }

    // Whether the key occurs in a stored text, both compared folded in NFC.
    bool foundIn(std::string_view stored) const;

    // The references of the characters beyond Windows-1252 that fold in NFC to ASCII
    // (charactersFoldingToAscii), found on first use: only where one of them stands can a
    // key of ASCII characters occur in a text whose bytes do not hold it.
    const std::vector<std::string> &asciiMakers();

private:
    std::u32string folded_;
    std::optional<std::string> bytes_;
    bool ascii_ = true;
    std::vector<std::string> makers_;
    bool makersFound_ = false;
};

} // namespace kestrane
