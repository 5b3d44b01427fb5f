#include "search/FoldedKey.h"

#include "formats/Cp1252.h"

#include <cstdint>
#include <cstring>

namespace kestrane {

namespace {

// Sixteen bytes compared at once; the compiler maps this onto the machine's vector unit.
typedef unsigned char Block __attribute__((vector_size(16)));

Block loadBlock(const unsigned char *at)
{
    Block block;
    std::memcpy(&block, at, sizeof block);
    return block;
}

// The bytes that fold to a character: at most two, as every letter has at most two cases.
std::array<unsigned char, 2> bytesOf(const std::array<unsigned char, 256> &fold,
                                     unsigned char folded)
{
    std::array<unsigned char, 2> found {};
    size_t count = 0;
    for (int c = 0; c < 256 && count < found.size(); ++c)
        if (fold[size_t(c)] == folded)
            found[count++] = static_cast<unsigned char>(c);
    if (count < 2)
        found[1] = found[0];
    return found;
}

} // namespace

FoldedKey::FoldedKey(std::string_view key)
    : FoldedKey(key, 0)
{ }

FoldedKey::FoldedKey(std::string_view key, int shift)
{
    for (int c = 0; c < 256; ++c)
        fold_[size_t(c)] = foldCase(static_cast<unsigned char>(c - shift));
    folded_.reserve(key.size());
    for (char c : key)
        folded_ += static_cast<char>(foldCase(static_cast<unsigned char>(c)));
    if (folded_.empty())
        return;
    const auto first = bytesOf(fold_, static_cast<unsigned char>(folded_.front()));
    const auto last = bytesOf(fold_, static_cast<unsigned char>(folded_.back()));
    firstLower_ = first[0];
    firstOther_ = first[1];
    lastLower_ = last[0];
    lastOther_ = last[1];
}

bool FoldedKey::matchesAt(const unsigned char *start) const
{
    const auto *key = reinterpret_cast<const unsigned char *>(folded_.data());
    for (size_t k = 0; k < folded_.size(); ++k)
        if (fold_[start[k]] != key[k])
            return false;
    return true;
}

// Looks at the places pos, pos + 1, ... sixteen at a time while a whole block of them
// lies inside the text; leaves pos at the first place not looked at.
bool FoldedKey::scanBlocks(const unsigned char *data, size_t n, size_t &pos) const
{
    const size_t m = folded_.size();
    for (; pos + m - 1 + sizeof(Block) <= n; pos += sizeof(Block)) {
        const Block first = loadBlock(data + pos);
        const Block last = loadBlock(data + pos + m - 1);
        const auto both = ((first == firstLower_) | (first == firstOther_))
            & ((last == lastLower_) | (last == lastOther_));
        uint64_t halves[2];
        std::memcpy(halves, &both, sizeof halves);
        if ((halves[0] | halves[1]) == 0)
            continue;
        for (size_t k = 0; k < sizeof(Block); ++k)
            if (both[k] && matchesAt(data + pos + k))
                return true;
    }
    return false;
}

bool FoldedKey::foundIn(std::string_view text) const
{
    const size_t m = folded_.size();
    if (m == 0)
        return true;
    if (m > text.size())
        return false;
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    if (m == 1) {
        if (std::memchr(data, firstLower_, n))
            return true;
        return firstOther_ != firstLower_ && std::memchr(data, firstOther_, n);
    }
    size_t pos = 0;
    if (scanBlocks(data, n, pos))
        return true;
    for (; pos + m <= n; ++pos)
        if (matchesAt(data + pos))
            return true;
    return false;
}

} // namespace kestrane
