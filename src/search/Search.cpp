/*
 * Runs the category filter and the full-text search over a library's record table, each listing
 * matches in table order. The search builds one NoteMatcher, lets NoteBodies hand it each stored
 * body in file order, and keeps one flag per row before listing the flagged rows.
 */
#include "search/Search.h"

#include "formats/Text.h"
#include "search/FoldedKey.h"
#include "search/NoteMatcher.h"
#include "store/NoteBodies.h"

#include <vector>

namespace kestrane {
namespace {

MatchRow matchOf(const RecordTable &table, size_t r)
{
    // The first member counts rows from one: table index 4 becomes 5.
    return { int(r) + 1, table[r].recordNumber, table[r].title.str() };
}

} // namespace

MatchTable filterMatches(const Library &library, std::string_view category)
{
    const RecordTable &table = library.table();
    const FoldedKey key(category);
    MatchTable matches;
    for (size_t r = 0; r < table.size(); ++r)
        if (key.foundIn(blanksTrimmed(table[r].category)))
            matches.push_back(matchOf(table, r));
    return matches;
}

MatchTable findMatches(const Library &library, std::string_view key)
{
    const RecordTable &table = library.table();
    NoteMatcher matcher(key, library.paths().folder);
    // The bodies come in file order; the matches are listed in table order.
    std::vector<char> found(table.size(), 0);
    NoteBodies(library).forEachStored([&](int row, std::string_view stored) {
        // NoteBodies numbers rows from one, so row 1 is table index 0.
        found[size_t(row - 1)] = matcher.matches(table[size_t(row - 1)], stored);
    });
    MatchTable matches;
    for (size_t r = 0; r < found.size(); ++r)
        if (found[r])
            matches.push_back(matchOf(table, r));
    return matches;
}

} // namespace kestrane
