#pragma once
// The category filter and the full-text search that narrow the navigator's list.
#include "store/Context.h"

#include <string_view>

namespace kestrane {

// True when key occurs in text, letters compared without regard to case (Windows-1252).
// An empty key occurs everywhere.
bool containsFolded(std::string_view text, std::string_view key);

// Lists the notes whose category contains categoryFilter in the result list.
void filterByCategory(Context &ctx);

} // namespace kestrane
