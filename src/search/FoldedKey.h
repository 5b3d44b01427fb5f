#pragma once
// A search key prepared for case-insensitive substring search over Windows-1252 text.
// The scan looks at 16 places at once for the key's first and last characters in either
// case and compares the whole key only where both stand. It may also look, in the same
// walk, for a few marks: short byte strings at which the scan stops as at the key.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

class FoldedKey
{
public:
    explicit FoldedKey(std::string_view key);
    // The key as found in bytes that store each character as its code plus shift (a byte
    // below shift stands for no character and must not occur in the text searched).
    FoldedKey(std::string_view key, int shift);
    // The same, also found wherever one of marks occurs: texts of at least one character,
    // compared byte for byte (case counts), each byte shifted as the key's.
    FoldedKey(std::string_view key, int shift, const std::vector<std::string> &marks);

    size_t size() const { return folded_.size(); }

    // True when the key occurs in text, letters compared without regard to case, or one
    // of the marks does. An empty key occurs everywhere.
    bool foundIn(std::string_view text) const;
    // True when one of the marks occurs in text.
    bool markedIn(std::string_view text) const;

private:
    // What a place must hold to be looked at as the start of a mark, tested at 16 places
    // at once: the marks' first byte, one of their third bytes and their last byte at one
    // of the places where a mark ends. A part the marks do not share stays untested.
    struct MarkSieve
    {
        unsigned char first = 0;
        std::array<unsigned char, 2> third {};
        unsigned char last = 0;
        std::array<size_t, 2> lastAt {};
        bool anyFirst = false;
        bool anyThird = false;
        bool anyLast = false;
        // How far past a place the sieve reads.
        size_t reach = 0;
    };

    bool matchesAt(const unsigned char *start) const;
    bool markAt(std::string_view text, size_t pos) const;
    bool scanBlocks(const unsigned char *data, size_t n, size_t &pos) const;
    bool scanBlocksWithMarks(const unsigned char *data, size_t n, size_t &pos) const;

    std::string folded_;
    std::array<unsigned char, 256> fold_ {};
    // The raw bytes that fold to the key's first and last characters (the same byte
    // twice for a character without a second case).
    unsigned char firstLower_ = 0;
    unsigned char firstOther_ = 0;
    unsigned char lastLower_ = 0;
    unsigned char lastOther_ = 0;
    std::vector<std::string> marks_;
    MarkSieve sieve_;
};

} // namespace kestrane
