#pragma once
// A text of a RecordTable row in eight bytes. A loaded table keeps its rows' texts side by
// side in its own store (RowTextStore), so that opening the largest library makes no text
// of its own per note; a text set later, or a row copied out of its table, owns its bytes.
// A move keeps where the text lies, so that sorting rows copies none: a row moved out of
// its table must not outlive the table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrane {

class RowText
{
public:
    RowText() noexcept = default;
    RowText(std::string_view text);
    RowText(const std::string &text)
        : RowText(std::string_view(text))
    { }
    RowText(const char *text)
        : RowText(std::string_view(text))
    { }
    // A copy owns its bytes, so that it outlives the table it was taken from.
    RowText(const RowText &other)
        : RowText(other.view())
    { }
    RowText(RowText &&other) noexcept
        : block_(std::exchange(other.block_, 0))
    { }
    RowText &operator=(const RowText &other);
    RowText &operator=(RowText &&other) noexcept;
    ~RowText() { release(); }

    std::string_view view() const noexcept
    {
        // Never a null pointer, as an empty std::string's data is not.
        if (block_ == 0)
            return std::string_view("", 0);
        const char *block = reinterpret_cast<const char *>(block_ & ~kOwned);
        uint32_t length = 0;
        std::memcpy(&length, block, sizeof length);
        return { block + sizeof length, length };
    }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }
    const char *data() const noexcept { return view().data(); }
    size_t size() const noexcept { return view().size(); }
    bool empty() const noexcept { return block_ == 0; }
    void clear() noexcept { release(); }

    friend bool operator==(const RowText &a, std::string_view b) noexcept { return a.view() == b; }
    friend auto operator<=>(const RowText &a, std::string_view b) noexcept
    {
        return a.view() <=> b;
    }
    friend std::ostream &operator<<(std::ostream &out, const RowText &text);

private:
    friend class RowTextStore;
    static constexpr uintptr_t kOwned = 1;

    // A text kept in a store at block: its length (four bytes) followed by the text.
    static RowText keptAt(const char *block) noexcept;
    void release() noexcept
    {
        if (block_ & kOwned)
            delete[] reinterpret_cast<char *>(block_ & ~kOwned);
        block_ = 0;
    }

    uintptr_t block_ = 0; // 0 for the empty text; the low bit set when this text owns it
};

// The bytes of a table's kept texts, in large blocks that never move, so a text kept
// stays where it is until the store is cleared.
class RowTextStore
{
public:
    RowTextStore() = default;
    RowTextStore(RowTextStore &&other) noexcept;
    RowTextStore &operator=(RowTextStore &&other) noexcept;

    // The room a text of this length takes in the store.
    static size_t placeFor(size_t length) noexcept;
    // Makes room for texts taking `room` bytes (the sum of their places) in one block.
    void reserve(size_t room);
    RowText keep(std::string_view text);
    // Takes over the other store's texts, which stay where they are.
    void adopt(RowTextStore &&other);
    // Forgets every kept text; the rows that held them must be gone first.
    void clear() noexcept;

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<size_t> sizes_;
    char *free_ = nullptr;
    size_t room_ = 0;
};

} // namespace kestrane
