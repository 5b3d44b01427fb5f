#include "search/UnicodeKey.h"

#include "formats/Cp1252.h"
#include "formats/StoredText.h"
#include "search/UnicodeFolding.h"

#include <algorithm>
#include <cstring>

namespace kestrane {
namespace {

// The Windows-1252 byte whose character folds to folded, if one does.
std::optional<char> byteFoldingTo(char32_t folded)
{
    for (int b = 0; b < 256; ++b)
        if (simpleCaseFold(cp1252CodePoint(static_cast<unsigned char>(b))) == folded)
            return char(b);
    return std::nullopt;
}

typedef unsigned char Block __attribute__((vector_size(16)));

Block loadBlock(const char *at)
{
    Block block;
    std::memcpy(&block, at, sizeof block);
    return block;
}

Block filled(char c)
{
    Block block;
    std::memset(&block, c, sizeof block);
    return block;
}

bool anyLane(Block lanes)
{
    uint64_t halves[2];
    std::memcpy(halves, &lanes, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

} // namespace

UnicodeKey::UnicodeKey(std::string_view key)
    : folded_(foldedCharacters(key))
{
    ascii_ = std::all_of(folded_.begin(), folded_.end(), [](char32_t c) { return c < 0x80; });
    if (!holdsReference(key)) {
        bytes_ = std::string(key);
        return;
    }
    std::string bytes;
    for (const char32_t c : folded_) {
        const auto b = c < 0x80 ? std::optional<char>(char(c)) : byteFoldingTo(c);
        if (!b)
            return;
        bytes += *b;
    }
    bytes_ = std::move(bytes);
}

bool UnicodeKey::foundIn(std::string_view stored) const
{
    return foldedCharacters(stored).find(folded_) != std::u32string::npos;
}

bool UnicodeKey::holdsAsciiMaker(std::string_view stored, int shift)
{
    if (makers_.empty())
        for (const char32_t cp : charactersFoldingToAscii()) {
            makers_.push_back(codePointToStored(cp));
            const std::string &maker = makers_.back();
            if (makerDigits_.find(maker[2]) == std::string::npos)
                makerDigits_ += maker[2];
            if (std::find(makerEnds_.begin(), makerEnds_.end(), maker.size() - 1)
                == makerEnds_.end())
                makerEnds_.push_back(maker.size() - 1);
        }
    if (makers_.empty())
        return false;
    const auto up = [shift](char c) { return char(c + shift); };
    const auto makerAt = [&](size_t i) {
        return std::any_of(makers_.begin(), makers_.end(), [&](const std::string &m) {
            const std::string_view there = stored.substr(i, m.size());
            return there.size() == m.size()
                && std::equal(m.begin(), m.end(), there.begin(),
                              [&](char made, char held) { return up(made) == held; });
        });
    };
    // Bodies may hold hundreds of references: sixteen places are looked at at once for an
    // ampersand with a maker's first digit and its semicolon where a maker has them.
    const Block ampersand = filled(up('&'));
    const Block semicolon = filled(up(';'));
    std::vector<Block> digitBlocks;
    for (const char d : makerDigits_)
        digitBlocks.push_back(filled(up(d)));
    const std::vector<size_t> ends = makerEnds_;
    const size_t reach = LONGEST_REFERENCE + sizeof(Block);
    size_t pos = 0;
    for (; pos + reach <= stored.size(); pos += sizeof(Block)) {
        const char *at = stored.data() + pos;
        Block lanes = loadBlock(at) == ampersand;
        if (!anyLane(lanes))
            continue;
        const Block digits = loadBlock(at + 2);
        Block digit = digits == digitBlocks[0];
        for (const Block &d : digitBlocks)
            digit |= digits == d;
        Block end = loadBlock(at + ends[0]) == semicolon;
        for (const size_t e : ends)
            end |= loadBlock(at + e) == semicolon;
        lanes &= digit & end;
        if (!anyLane(lanes))
            continue;
        for (size_t k = 0; k < sizeof(Block); ++k)
            if (lanes[k] && makerAt(pos + k))
                return true;
    }
    for (; pos < stored.size(); ++pos)
        if (stored[pos] == up('&') && makerAt(pos))
            return true;
    return false;
}

} // namespace kestrane
