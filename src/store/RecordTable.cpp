#include "store/RecordTable.h"

#include <utility>

namespace kestrane {
namespace {

// Titles compare by the byte values of their Windows-1252 characters.
int compareTitles(const std::string &a, const std::string &b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t k = 0; k < n; ++k) {
        const auto ca = static_cast<unsigned char>(a[k]);
        const auto cb = static_cast<unsigned char>(b[k]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// (first + last) / 2 rounded to the nearest integer, an exact half to the even neighbour.
int pivotRow(int first, int last)
{
    const int sum = first + last;
    const int half = sum / 2;
    if (sum % 2 == 0)
        return half;
    return half % 2 == 0 ? half : half + 1;
}

} // namespace

void sortRecordTable(RecordTable &table, int first, int last)
{
    while (first < last) {
        const std::string pivot = table[pivotRow(first, last) - 1].title;
        int i = first;
        int j = last;
        do {
            while (compareTitles(table[i - 1].title, pivot) < 0)
                ++i;
            while (compareTitles(table[j - 1].title, pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(table[i - 1], table[j - 1]);
                ++i;
                --j;
            }
        } while (i <= j);
        // Recurse into the smaller part and loop over the larger, so the depth stays small;
        // the rows land exactly where the two recursive calls would put them.
        if (j - first < last - i) {
            if (first < j)
                sortRecordTable(table, first, j);
            first = i;
        } else {
            if (i < last)
                sortRecordTable(table, i, last);
            last = j;
        }
    }
}

} // namespace kestrane
