#include "state/RecordTable.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"

#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;

namespace {

RecordTable tableOf(const std::vector<std::string> &titles)
{
    RecordTable table;
    for (size_t k = 0; k < titles.size(); ++k)
        table.push_back({ static_cast<int16_t>(k + 2), 0, titles[k], "", "" });
    return table;
}

std::vector<int> recordNumbers(const RecordTable &table)
{
    std::vector<int> numbers;
    for (const auto &row : table)
        numbers.push_back(row.recordNumber);
    return numbers;
}

} // namespace

TEST(SortRecordTable, OrdersByCodePoint)
{
    struct Case
    {
        std::vector<std::string> titles;
        std::vector<std::string> sorted;
    } cases[] = {
        { { "b", "B", "a", "A" }, { "A", "B", "a", "b" } },
        { { "Carpet", "Car" }, { "Car", "Carpet" } },
        { { "z", " lead", "!", "Zed", "\xC9t\xE9" }, { " lead", "!", "Zed", "z", "\xC9t\xE9" } },
        { { "b", "", "a", "" }, { "", "", "a", "b" } },
        // A character stored as a reference after every Windows-1252 character, by code
        // point (&#999; before &#1000;); ÿ in its own place after þ; the same beginning
        // of sixteen bytes and more decided past it.
        { { "&#26085;", "a&#1000;", "a&#999;", "\xFE", "&#255;", "a\xFE", "a&b", "Z", "&#128512;" },
          { "Z", "a&b", "a\xFE", "a&#999;", "a&#1000;", "\xFE", "&#255;", "&#26085;",
            "&#128512;" } },
        { { "Long common title &#26086;", "Long common title &#26085;x", "Long common title z" },
          { "Long common title z", "Long common title &#26085;x", "Long common title &#26086;" } },
    };
    for (const auto &c : cases) {
        RecordTable table = tableOf(c.titles);
        sortRecordTable(table, 1, int(table.size()));
        std::vector<std::string> titles;
        for (const auto &row : table)
            titles.push_back(row.title.str());
        EXPECT_EQ(titles, c.sorted);
    }
}

TEST(SortRecordTable, EqualTitlesLandWhereThePivotRulePutsThem)
{
    // Records 2 and 4 share a title; the two exchanges of the procedure reverse them.
    RecordTable table = tableOf({ "x", "a", "x" });
    sortRecordTable(table, 1, 3);
    EXPECT_EQ(recordNumbers(table), (std::vector<int> { 3, 4, 2 }));
}

namespace {

// The sort's procedure on whole rows, plainly: the model a large table's sort must match,
// equal titles included.
void sortRowsPlainly(RecordTable &table, int first, int last)
{
    const int sum = first + last;
    const int pivotRow = sum % 2 == 0 ? sum / 2 : (sum / 2 % 2 == 0 ? sum / 2 : sum / 2 + 1);
    const std::string pivot = table[size_t(pivotRow - 1)].title.str();
    int i = first;
    int j = last;
    do {
        while (table[size_t(i - 1)].title < pivot)
            ++i;
        while (table[size_t(j - 1)].title > pivot)
            --j;
        if (i <= j) {
            std::swap(table[size_t(i - 1)], table[size_t(j - 1)]);
            ++i;
            --j;
        }
    } while (i <= j);
    if (first < j)
        sortRowsPlainly(table, first, j);
    if (i < last)
        sortRowsPlainly(table, i, last);
}

} // namespace

TEST(SortRecordTable, ALargeTablePlacesEqualTitlesAsTheProcedureDoes)
{
    // Many equal titles, titles alike in their first 8 or 16 bytes, short titles and titles
    // that begin others; large enough to be sorted on two threads.
    std::vector<std::string> titles;
    for (int k = 0; k < 12000; ++k) {
        const int n = k * 7919 % 1500;
        switch (k % 4) {
        case 0:
            titles.push_back("Shared opening " + std::to_string(n % 40));
            break;
        case 1:
            titles.push_back("Sixteen bytes sa" + std::string(size_t(n % 5), 'e') + "d");
            break;
        case 2:
            titles.push_back(std::string(size_t(n % 9), char('a' + n % 3)));
            break;
        default:
            titles.push_back(std::to_string(n));
            break;
        }
    }
    RecordTable expected = tableOf(titles);
    sortRowsPlainly(expected, 1, int(expected.size()));
    RecordTable table = tableOf(titles);
    sortRecordTable(table, 1, int(table.size()));
    EXPECT_EQ(recordNumbers(table), recordNumbers(expected));
}

TEST(SortRecordTable, MovesWholeRows)
{
    RecordTable table = tableOf({ "b", "a" });
    table[0].folderName = "0101202412";
    table[0].category = "Work";
    sortRecordTable(table, 1, 2);
    EXPECT_EQ(table[1].title, "b");
    EXPECT_EQ(table[1].folderName, "0101202412");
    EXPECT_EQ(table[1].category, "Work");
    EXPECT_EQ(table[1].recordNumber, 2);
}

// A loaded table keeps its texts in its own store, over many blocks here; a row copied out
// of it must still read the same texts once the store is gone and its memory is reused.
TEST(RecordTable, RowsCopiedOutKeepTheirTextsWhenTheStoreIsGone)
{
    const auto fill = [](RecordTable &table, const std::string &title, const char *category) {
        for (int k = 0; k < 6000; ++k)
            table.push_back({ int16_t(k + 2),
                              0,
                              table.texts().keep(title + std::to_string(k)),
                              table.texts().keep(category),
                              {} });
    };
    RecordRow copied;
    {
        RecordTable table;
        fill(table, "Note title number ", "Work");
        copied = table[4321];
        const RecordTable moved = std::move(table);
        EXPECT_EQ(moved[5999].title, "Note title number 5999");
        EXPECT_EQ(moved[0].category, "Work");
    }
    // Texts of the same lengths, likely to land where the freed ones were.
    RecordTable other;
    fill(other, "Some other number ", "Home");
    EXPECT_EQ(other[4321].title, "Some other number 4321");
    EXPECT_EQ(copied.title, "Note title number 4321");
    EXPECT_EQ(copied.category, "Work");
    EXPECT_EQ(copied.recordNumber, 4323);

    other.clear();
    other.push_back({ 2, 1, other.texts().keep("Again"), other.texts().keep(""),
                      other.texts().keep("0101202412") });
    EXPECT_EQ(other[0].title, "Again");
    EXPECT_TRUE(other[0].category.empty());
    EXPECT_EQ(other[0].folderName, "0101202412");
}
