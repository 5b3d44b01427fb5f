#include "state/RecordTable.h"

#include <cstring>
#include <utility>

namespace kestrane {
namespace {

// The sort runs on small keys instead of whole rows: the first eight bytes of the title,
// big-endian, decide most comparisons without touching the title itself.
struct SortKey
{
    uint64_t prefix;
    int row;
};

uint64_t titlePrefix(const std::string &title)
{
    uint64_t prefix = 0;
    for (size_t k = 0; k < 8; ++k)
        prefix = (prefix << 8) | (k < title.size() ? static_cast<unsigned char>(title[k]) : 0u);
    return prefix;
}

// Titles compare by the byte values of their Windows-1252 characters; a title that
// begins another sorts first.
int compareTitles(const std::string &a, const std::string &b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    if (const int c = std::memcmp(a.data(), b.data(), n); c != 0)
        return c;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

class KeySorter
{
public:
    // Key k stands for row k + firstRow of the table (rows counted from 1).
    KeySorter(const RecordTable &table, int firstRow)
        : table_(table)
        , offset_(firstRow)
    { }

    int compare(const SortKey &a, const SortKey &b) const
    {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        return compareTitles(table_[size_t(a.row)].title, table_[size_t(b.row)].title);
    }

    // The quicksort over keys first..last (counted from 0), step for step as on rows.
    void sort(std::vector<SortKey> &keys, int first, int last) const
    {
        while (first < last) {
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

    const RecordTable &table_;
    int offset_;
};

// Moves the row of keys[k] to row base + k (counted from 0) by following the cycles of the
// permutation, so the sort makes no second table. A key whose row is in place is marked by
// pointing at its own place.
void placeRows(RecordTable &table, std::vector<SortKey> &keys, int base)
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
    std::vector<SortKey> keys;
    keys.reserve(size_t(last - first + 1));
    for (int r = first; r <= last; ++r)
        keys.push_back({ titlePrefix(table[size_t(r - 1)].title), r - 1 });
    KeySorter(table, first).sort(keys, 0, last - first);

    placeRows(table, keys, first - 1);
}

} // namespace kestrane
