#pragma once
// A search key as every script compares it: folded in NFC (UnicodeFolding), with the
// Windows-1252 bytes that find it in a text without references, so that such texts are
// searched byte for byte as before.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrane {

class UnicodeKey
{
public:
    // key is in the stored form.
    explicit UnicodeKey(std::string_view key);

    // The bytes that find the key, letters folded as Windows-1252 folds them, in a text
    // without references; none when such a text cannot hold the key (日 is in none).
    const std::optional<std::string> &bytes() const { return bytes_; }

    // Whether the key occurs in a stored text, both compared folded in NFC.
    bool foundIn(std::string_view stored) const;

    // What a stored text's references mean for the search.
    enum class References {
        None, // the text is searched by the bytes
        Plain, // every place the key stands is a place the bytes find in the stored text
        Other, // the text must be compared character by character
    };
    References referencesIn(std::string_view stored);

private:
    bool plainReference(char32_t cp);

    std::u32string folded_;
    std::optional<std::string> bytes_;
    bool ascii_ = true;
    std::unordered_map<char32_t, bool> plain_; // reachesAscii's answers, asked once each
};

} // namespace kestrane
