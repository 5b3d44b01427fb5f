#include "state/RecordTable.h"

#include "formats/StoredText.h"

#include <cstring>
#include <memory>
#include <span>
#include <utility>

namespace kestrane {
namespace {

// The sort runs on small keys instead of whole rows: the first sixteen bytes of the title,
// big-endian, decide most comparisons, and the rest is compared where the title lies. A
// title that holds a reference is compared character by character instead.
struct SortKey
{
    uint64_t head;
    uint64_t next;
    const char *title;
    uint32_t length;
    bool references;
    int row;
};

uint64_t eightBytesAt(std::string_view title, size_t from)
{
    uint64_t bytes = 0;
    for (size_t k = from; k < from + 8; ++k)
        bytes = (bytes << 8) | (k < title.size() ? static_cast<unsigned char>(title[k]) : 0u);
    return bytes;
}

// Titles compare by the byte values of their Windows-1252 characters; a title that
// begins another sorts first. Where either holds a reference, by stored character.
int compareTitles(const SortKey &a, const SortKey &b)
{
    if (a.references || b.references)
        return compareStored({ a.title, a.length }, { b.title, b.length });
    const size_t n = a.length < b.length ? a.length : b.length;
    if (const int c = std::memcmp(a.title, b.title, n); c != 0)
        return c;
    return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
}

class KeySorter
{
public:
    // Key k stands for row k + firstRow of the table (rows counted from 1).
    explicit KeySorter(int firstRow)
        : offset_(firstRow)
    { }

    static int compare(const SortKey &a, const SortKey &b)
    {
        if (a.references || b.references)
            return compareTitles(a, b);
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        if (a.next != b.next)
            return a.next < b.next ? -1 : 1;
        return compareTitles(a, b);
    }

    // The quicksort over keys first..last (counted from 0), step for step as on rows.
    void sort(std::span<SortKey> keys, int first, int last) const
    {
        while (first < last) {
            const auto [i, j] = partition(keys, first, last);
            // Recurse into the smaller part and loop over the larger, so the depth stays
            // small; the parts are disjoint, so the order of the two does not matter.
            if (j - first < last - i) {
                if (first < j)
                    sort(keys, first, j);
                first = i;
            } else {
                if (i < last)
                    sort(keys, i, last);
                last = j;
            }
        }
    }

private:
    // One partition step of the quicksort over first..last (first < last): afterwards
    // first..j and i..last are the two parts left to sort.
    std::pair<int, int> partition(std::span<SortKey> keys, int first, int last) const
    {
        const SortKey pivot = keys[size_t(pivotRow(first + offset_, last + offset_) - offset_)];
        int i = first;
        int j = last;
        do {
            while (compare(keys[size_t(i)], pivot) < 0)
                ++i;
            while (compare(keys[size_t(j)], pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(keys[size_t(i)], keys[size_t(j)]);
                ++i;
                --j;
            }
        } while (i <= j);
        return { i, j };
    }

    // (first + last) / 2 of the rows counted from 1, rounded to the nearest integer, an
    // exact half to the even neighbour.
    static int pivotRow(int first, int last)
    {
        const int sum = first + last;
        const int half = sum / 2;
        if (sum % 2 == 0)
            return half;
        return half % 2 == 0 ? half : half + 1;
    }

    int offset_;
};

// Moves the row of keys[k] to row base + k (counted from 0) by following the cycles of the
// permutation, so the sort makes no second table. A key whose row is in place is marked by
// pointing at its own place.
void placeRows(RecordTable &table, std::span<SortKey> keys, int base)
{
    for (auto &key : keys)
        key.row -= base;
    for (int start = 0; start < int(keys.size()); ++start) {
        if (keys[size_t(start)].row == start)
            continue;
        RecordRow held = std::move(table[size_t(base + start)]);
        int at = start;
        while (keys[size_t(at)].row != start) {
            const int from = keys[size_t(at)].row;
            table[size_t(base + at)] = std::move(table[size_t(base + from)]);
            keys[size_t(at)].row = at;
            at = from;
        }
        table[size_t(base + at)] = std::move(held);
        keys[size_t(at)].row = at;
    }
}

} // namespace

void sortRecordTable(RecordTable &table, int first, int last)
{
    if (first >= last)
        return;
    const size_t count = size_t(last - first + 1);
    const std::unique_ptr<SortKey[]> store(new SortKey[count]);
    const std::span<SortKey> keys(store.get(), count);
    for (size_t k = 0; k < count; ++k) {
        const int r = first + int(k);
        const std::string_view title = table[size_t(r - 1)].title;
        keys[k] = { eightBytesAt(title, 0), eightBytesAt(title, 8),
                    title.data(),           static_cast<uint32_t>(title.size()),
                    holdsReference(title),  r - 1 };
    }
    KeySorter(first).sort(keys, 0, last - first);
    placeRows(table, keys, first - 1);
}

} // namespace kestrane
