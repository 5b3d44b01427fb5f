#pragma once
// A search key prepared for case-insensitive substring search over Windows-1252 text.
// The scan looks at 16 places at once for the key's first and last characters in either
// case and compares the whole key only where both stand.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrane {

class FoldedKey
{
public:
    explicit FoldedKey(std::string_view key);
    // The key as found in bytes that store each character as its code plus shift (a byte
    // below shift stands for no character and must not occur in the text searched).
    FoldedKey(std::string_view key, int shift);

    size_t size() const { return folded_.size(); }

    // True when the key occurs in text, letters compared without regard to case.
    // An empty key occurs everywhere.
    bool foundIn(std::string_view text) const;

private:
    bool matchesAt(const unsigned char *start) const;
    bool scanBlocks(const unsigned char *data, size_t n, size_t &pos) const;

    std::string folded_;
    std::array<unsigned char, 256> fold_ {};
    // The raw bytes that fold to the key's first and last characters (the same byte
    // twice for a character without a second case).
    unsigned char firstLower_ = 0;
    unsigned char firstOther_ = 0;
    unsigned char lastLower_ = 0;
    unsigned char lastOther_ = 0;
};

} // namespace kestrane
