#pragma once
// A search key prepared for case-insensitive substring search over Windows-1252 text.
// The scan skips ahead by the key's length where it can (Horspool on folded bytes).
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrane {

class FoldedKey
{
public:
    explicit FoldedKey(std::string_view key);

    // True when the key occurs in text, letters compared without regard to case.
    // An empty key occurs everywhere.
    bool foundIn(std::string_view text) const;

private:
    bool matchesAt(const unsigned char *start) const;

    std::string folded_;
    std::array<unsigned char, 256> fold_{};
    std::array<size_t, 256> skip_{};
    // The raw bytes that fold to the key's first byte, for a one-byte key.
    unsigned char firstLower_ = 0;
    unsigned char firstOther_ = 0;
};

} // namespace kestrane
