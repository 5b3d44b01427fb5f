/*
 * Stores each text as a four-byte length followed by its bytes, either in a block of its own,
 * whose address has its low bit set to mark it as the owner, or inside a store's shared blocks,
 * where the bit stays clear. RowText reads both kinds the same way and frees only the ones it
 * owns. RowTextStore hands out kept texts one after another from its current block and opens a new
 * block when the rest cannot hold the next text. It keeps every block until clear.
 */
#include "state/RowText.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <utility>

namespace kestrane {
namespace {

constexpr size_t kSizeBytes = sizeof(uint32_t);
constexpr size_t kStoreBlock = 64 * 1024;

// The length is written in host byte order and no terminator follows the text, so the block must
// hold kSizeBytes + text.size() bytes.
void writeBlock(char *block, std::string_view text)
{
    const auto length = static_cast<uint32_t>(text.size());
    std::memcpy(block, &length, kSizeBytes);
    std::memcpy(block + kSizeBytes, text.data(), text.size());
}

} // namespace

RowText::RowText(std::string_view text)
{
    if (text.empty())
        return;
    char *block = new char[kSizeBytes + text.size()];
    writeBlock(block, text);
    // Memory from new[] is aligned, so its low bit is always free to carry kOwned.
    block_ = reinterpret_cast<uintptr_t>(block) | kOwned;
}

RowText &RowText::operator=(const RowText &other)
{
    // The temporary owns a copy of the bytes, and the move assignment takes it over.
    if (this != &other)
        *this = RowText(other);
    return *this;
}

RowText &RowText::operator=(RowText &&other) noexcept
{
    if (this != &other) {
        // Frees this text's own block, if it has one, before taking the other's; the other is left
        // as the empty text.
        release();
        block_ = std::exchange(other.block_, 0);
    }
    return *this;
}

std::ostream &operator<<(std::ostream &out, const RowText &text)
{
    return out << text.view();
}

RowText RowText::keptAt(const char *block) noexcept
{
    RowText text;
    // kOwned stays clear, so release never deletes a block that belongs to a store.
    text.block_ = reinterpret_cast<uintptr_t>(block);
    return text;
}

RowTextStore::RowTextStore(RowTextStore &&other) noexcept
    : blocks_(std::move(other.blocks_))
    , sizes_(std::move(other.sizes_))
    , free_(std::exchange(other.free_, nullptr))
    , room_(std::exchange(other.room_, 0))
{ }

RowTextStore &RowTextStore::operator=(RowTextStore &&other) noexcept
{
    if (this != &other) {
        blocks_ = std::move(other.blocks_);
        sizes_ = std::move(other.sizes_);
        free_ = std::exchange(other.free_, nullptr);
        room_ = std::exchange(other.room_, 0);
        // Leaves the moved-from store definitely empty; the blocks this store held before were
        // freed when blocks_ was assigned.
        other.blocks_.clear();
        other.sizes_.clear();
    }
    return *this;
}

// Example: a 6-byte text takes 4 + 6 = 10 bytes, rounded up to 12.
size_t RowTextStore::placeFor(size_t length) noexcept
{
    // Kept texts start four-aligned, so that the low bit of their address is free.
    return (kSizeBytes + length + 3) & ~size_t(3);
}

void RowTextStore::reserve(size_t room)
{
    if (room <= room_)
        return;
    // Left uninitialised: only the pages that texts reach are ever touched.
    blocks_.push_back(std::unique_ptr<char[]>(new char[room]));
    sizes_.push_back(room);
    // Whatever room the previous block had left is abandoned; the texts already in it stay where
    // they are.
    free_ = blocks_.back().get();
    room_ = room;
}

RowText RowTextStore::keep(std::string_view text)
{
    if (text.empty())
        return {};
    const size_t place = placeFor(text.size());
    if (place > room_)
        reserve(std::max(kStoreBlock, place));
    char *block = free_;
    writeBlock(block, text);
    free_ += place;
    room_ -= place;
    return RowText::keptAt(block);
}

void RowTextStore::adopt(RowTextStore &&other)
{
    // This store's free_ and room_ are untouched, so later keeps go on filling its own current
    // block.
    blocks_.reserve(blocks_.size() + other.blocks_.size());
    sizes_.reserve(sizes_.size() + other.sizes_.size());
    for (size_t k = 0; k < other.blocks_.size(); ++k) {
        blocks_.push_back(std::move(other.blocks_[k]));
        sizes_.push_back(other.sizes_[k]);
    }
    other.blocks_.clear();
    other.sizes_.clear();
    other.free_ = nullptr;
    other.room_ = 0;
}

void RowTextStore::clear() noexcept
{
    // The largest block is kept for the next load, whose texts then fall on pages already
    // touched.
    if (blocks_.empty())
        return;
    const auto largest = std::max_element(sizes_.begin(), sizes_.end()) - sizes_.begin();
    // Moving the largest block to index 0 lets resize(1) free all the others.
    std::swap(blocks_[0], blocks_[size_t(largest)]);
    std::swap(sizes_[0], sizes_[size_t(largest)]);
    blocks_.resize(1);
    sizes_.resize(1);
    free_ = blocks_[0].get();
    room_ = sizes_[0];
}

} // namespace kestrane
