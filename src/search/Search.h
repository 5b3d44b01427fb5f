#pragma once
// The category filter and the full-text search: which notes of the open library a key or
// a category picks, in table order.
#include "state/AppState.h"
#include "store/Library.h"

#include <string_view>

namespace kestrane {

// The rows whose category contains `category`.
MatchTable filterMatches(const Library &library, std::string_view category);

// The rows whose searched text contains key. Throws LibraryChanged when another program
// changed the file since the load, StoreError when it cannot be read.
MatchTable findMatches(const Library &library, std::string_view key);

} // namespace kestrane
