#pragma once
// The two halves of a change to a library's categories that touches its category list and
// its notes (formats/CategoryIntent), each of which does no harm when run again on files
// that hold it already, and the finishing of such a change that a killed program left.
#include "formats/CategoryFile.h"
#include "formats/CategoryIntent.h"
#include "formats/LibraryFile.h"
#include "formats/LibraryPaths.h"

#include <string>
#include <vector>

namespace kestrane {

// The position (from 0) of the category named so nearest `near`, never "All Records" at 0;
// -1 when the list does not hold it.
int nearestCategory(const std::vector<StoredCategoryName> &names, int near,
                    const std::string &name);
// How many categories of the list (not "All Records" at 0) are named so.
int categoriesNamed(const std::vector<StoredCategoryName> &names, const std::string &name);

// The list's half of a rename (the category leaves its place for the end, under its new
// name) or a delete (it leaves the list), unless the list holds fewer categories of the
// name than the intent found: then it went through this half already. Returns whether the
// list changed.
bool changeCategoryList(const CategoryIntent &intent, std::vector<StoredCategoryName> &names);

// The notes' half in the locked file, pending until it commits: a rename or delete gives
// every note whose category is exactly the old name the new one (none for a delete), an
// assignment each of its records its category. Returns the records written.
std::vector<int> changeNoteCategories(const CategoryIntent &intent, LibraryFile &file);

// Finishes a change that a killed program left beside the library, whose file is open for
// writing and locked: both halves, committed, then the intent goes. A torn intent, or one
// made for another file, only goes. Returns whether a change was finished. Throws
// StoreError, the intent then left for the next writer.
bool finishCategoryChange(const LibraryPaths &paths, LibraryFile &file);

} // namespace kestrane
