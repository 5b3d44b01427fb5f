#pragma once
// The category filter and the full-text search that narrow the navigator's list to a
// result list.
#include "state/Context.h"

#include <string_view>

namespace kestrane {

// True when key occurs in text, letters compared without regard to case (Windows-1252).
// An empty key occurs everywhere.
bool containsFolded(std::string_view text, std::string_view key);

// Lists the notes whose category contains categoryFilter in the result list.
void filterByCategory(Context &ctx);

// The rows (in table order) whose searched text contains key, without showing anything.
MatchTable findMatches(const AppState &state, std::string_view key);

// Lists the notes whose searched text contains searchKey and shows the first of them;
// tells the user when there is none.
void searchNotes(Context &ctx);

// The toolbar's ways to search and reset, each with its own rule for the key:
// Enter keeps the box's text as it is (only line breaks removed), the "Search" label and
// the Edit menu trim it of spaces. Enter and the label also enable the reset button.
void searchFromEnter(Context &ctx);
void searchFromLabel(Context &ctx);
void searchFromMenu(Context &ctx);

} // namespace kestrane
