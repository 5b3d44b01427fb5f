#include "search/FoldedKey.h"

#include "formats/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kestrane {

namespace {

// Sixteen bytes compared at once; the compiler maps this onto the machine's vector unit.
typedef unsigned char Block __attribute__((vector_size(16)));
// The outcome of comparing two blocks: all ones in each place where they agree.
typedef signed char Lanes __attribute__((vector_size(16)));

Block loadBlock(const unsigned char *at)
{
    Block block;
    std::memcpy(&block, at, sizeof block);
    return block;
}

bool anyLane(Lanes lanes)
{
    uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

Block filled(unsigned char byte)
{
    return Block {} + byte;
}

Lanes everyLaneIf(bool every)
{
    return every ? ~Lanes {} : Lanes {};
}

// Keeps value among the first count of kept unless it is there already; false when there
// is no room left for it.
template <typename T, size_t N> bool keepDistinct(std::array<T, N> &kept, size_t &count, T value)
{
    if (std::find(kept.begin(), kept.begin() + count, value) != kept.begin() + count)
        return true;
    if (count == N)
        return false;
    kept[count++] = value;
    return true;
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

FoldedKey::FoldedKey(std::string_view key, int shift, const std::vector<std::string> &marks)
    : FoldedKey(key, shift)
{
    for (const std::string &mark : marks) {
        std::string shifted;
        for (const char c : mark)
            shifted += static_cast<char>(static_cast<unsigned char>(c) + shift);
        if (!shifted.empty())
            marks_.push_back(std::move(shifted));
    }
    if (marks_.empty())
        return;
    MarkSieve &sieve = sieve_;
    sieve.first = static_cast<unsigned char>(marks_.front().front());
    sieve.last = static_cast<unsigned char>(marks_.front().back());
    size_t thirds = 0;
    size_t ends = 0;
    for (const std::string &mark : marks_) {
        sieve.anyFirst = sieve.anyFirst || static_cast<unsigned char>(mark.front()) != sieve.first;
        sieve.anyLast = sieve.anyLast || static_cast<unsigned char>(mark.back()) != sieve.last;
        sieve.anyThird = sieve.anyThird || mark.size() < 3
            || !keepDistinct(sieve.third, thirds, static_cast<unsigned char>(mark[2]));
        sieve.anyLast = sieve.anyLast || !keepDistinct(sieve.lastAt, ends, mark.size() - 1);
    }
    // A second third byte or end the marks lack repeats the first.
    if (thirds < 2)
        sieve.third[1] = sieve.third[0];
    if (ends < 2)
        sieve.lastAt[1] = sieve.lastAt[0];
    sieve.reach = std::max({ size_t(2), sieve.lastAt[0], sieve.lastAt[1] });
}

bool FoldedKey::matchesAt(const unsigned char *start) const
{
    const auto *key = reinterpret_cast<const unsigned char *>(folded_.data());
    for (size_t k = 0; k < folded_.size(); ++k)
        if (fold_[start[k]] != key[k])
            return false;
    return true;
}

bool FoldedKey::markAt(std::string_view text, size_t pos) const
{
    const std::string_view rest = text.substr(pos);
    return std::any_of(marks_.begin(), marks_.end(), [&](const std::string &mark) {
        return rest.front() == mark.front() && rest.starts_with(mark);
    });
}

// Looks at the places pos, pos + 1, ... sixteen at a time while a whole block of them
// lies inside the text; leaves pos at the first place not looked at. The bytes compared
// with are copied out of the key first: pos is written as the loop goes, so the compiler
// would otherwise fetch and spread them again for every block.
bool FoldedKey::scanBlocks(const unsigned char *data, size_t n, size_t &pos) const
{
    const size_t m = folded_.size();
    const Block firstLower = filled(firstLower_);
    const Block firstOther = filled(firstOther_);
    const Block lastLower = filled(lastLower_);
    const Block lastOther = filled(lastOther_);
    size_t at = pos;
    for (; at + m - 1 + sizeof(Block) <= n; at += sizeof(Block)) {
        const Block first = loadBlock(data + at);
        const Block last = loadBlock(data + at + m - 1);
        const Lanes both = ((first == firstLower) | (first == firstOther))
            & ((last == lastLower) | (last == lastOther));
        if (!anyLane(both))
            continue;
        for (size_t k = 0; k < sizeof(Block); ++k)
            if (both[k] && matchesAt(data + at + k)) {
                pos = at;
                return true;
            }
    }
    pos = at;
    return false;
}

// The same looking for the marks too, so that a text is walked once for both.
bool FoldedKey::scanBlocksWithMarks(const unsigned char *data, size_t n, size_t &pos) const
{
    const size_t m = folded_.size();
    const Block firstLower = filled(firstLower_);
    const Block firstOther = filled(firstOther_);
    const Block lastLower = filled(lastLower_);
    const Block lastOther = filled(lastOther_);
    const MarkSieve sieve = sieve_;
    const Block markFirst = filled(sieve.first);
    const Block markThird = filled(sieve.third[0]);
    const Block markOtherThird = filled(sieve.third[1]);
    const Block markLast = filled(sieve.last);
    const Lanes anyFirst = everyLaneIf(sieve.anyFirst);
    const Lanes anyThird = everyLaneIf(sieve.anyThird);
    const Lanes anyLast = everyLaneIf(sieve.anyLast);
    const size_t reach = std::max(m - 1, sieve.reach) + sizeof(Block);
    const std::string_view text(reinterpret_cast<const char *>(data), n);
    size_t at = pos;
    for (; at + reach <= n; at += sizeof(Block)) {
        const unsigned char *place = data + at;
        const Block first = loadBlock(place);
        const Block last = loadBlock(place + m - 1);
        const Lanes key = ((first == firstLower) | (first == firstOther))
            & ((last == lastLower) | (last == lastOther));
        const Block third = loadBlock(place + 2);
        const Lanes mark = ((first == markFirst) | anyFirst)
            & ((third == markThird) | (third == markOtherThird) | anyThird)
            & ((loadBlock(place + sieve.lastAt[0]) == markLast)
               | (loadBlock(place + sieve.lastAt[1]) == markLast) | anyLast);
        if (!anyLane(key | mark))
            continue;
        for (size_t k = 0; k < sizeof(Block); ++k)
            if ((key[k] && matchesAt(place + k)) || (mark[k] && markAt(text, at + k))) {
                pos = at;
                return true;
            }
    }
    pos = at;
    return false;
}

bool FoldedKey::foundIn(std::string_view text) const
{
    const size_t m = folded_.size();
    if (m == 0)
        return true;
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    const size_t n = text.size();
    if (!marks_.empty()) {
        size_t pos = 0;
        if (scanBlocksWithMarks(data, n, pos))
            return true;
        for (; pos < n; ++pos)
            if ((pos + m <= n && matchesAt(data + pos)) || markAt(text, pos))
                return true;
        return false;
    }
    if (m > n)
        return false;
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

bool FoldedKey::markedIn(std::string_view text) const
{
    return std::any_of(marks_.begin(), marks_.end(), [&](const std::string &mark) {
        return text.find(mark) != std::string_view::npos;
    });
}

} // namespace kestrane
