#include "search/FoldedKey.h"

#include "store/Cp1252.h"

#include <cstring>

namespace kestrane {

FoldedKey::FoldedKey(std::string_view key)
{
    for (int c = 0; c < 256; ++c)
        fold_[size_t(c)] = foldCase(static_cast<unsigned char>(c));
    folded_.reserve(key.size());
    for (char c : key)
        folded_ += static_cast<char>(fold_[static_cast<unsigned char>(c)]);

    const size_t m = folded_.size();
    std::array<size_t, 256> foldedSkip;
    foldedSkip.fill(m);
    for (size_t i = 0; i + 1 < m; ++i)
        foldedSkip[static_cast<unsigned char>(folded_[i])] = m - 1 - i;
    // A raw byte skips as far as its folded form, so both cases share one table.
    for (size_t c = 0; c < 256; ++c)
        skip_[c] = foldedSkip[fold_[c]];

    if (m > 0) {
        firstLower_ = static_cast<unsigned char>(folded_[0]);
        firstOther_ = firstLower_;
        for (int c = 0; c < 256; ++c)
            if (fold_[size_t(c)] == firstLower_ && c != firstLower_)
                firstOther_ = static_cast<unsigned char>(c);
    }
}

bool FoldedKey::matchesAt(const unsigned char *start) const
{
    const auto *key = reinterpret_cast<const unsigned char *>(folded_.data());
    for (size_t k = 0; k < folded_.size(); ++k)
        if (fold_[start[k]] != key[k])
            return false;
    return true;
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
    const auto last = static_cast<unsigned char>(folded_[m - 1]);
    for (size_t pos = 0; pos + m <= n;) {
        const unsigned char tail = data[pos + m - 1];
        if (fold_[tail] == last && matchesAt(data + pos))
            return true;
        pos += skip_[tail];
    }
    return false;
}

} // namespace kestrane
