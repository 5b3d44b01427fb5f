#pragma once
// The navigator's result list: the category filter and the full-text search narrow the
// note list to the notes they pick, and the first of them is shown.
#include "state/Context.h"

namespace kestrane {

// Lists the notes whose category contains categoryFilter in the result list.
void filterByCategory(Context &ctx);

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
