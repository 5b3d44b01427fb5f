#pragma once
// Changing a library's categories: removing one from the category file, deleting one
// together with its uses in notes, renaming one, and listing them into the manager.
#include "categories/CategoryList.h"
#include "categories/ManagerView.h"
#include "state/Context.h"

#include <cstdint>
#include <string>

namespace kestrane {

// Refills the manager's tree from the category file and disables its assign part.
// Leaves the tree as it was when the file cannot be read.
void loadManagerCategories(Context &ctx, CategoryManagerView &manager);

// Removes the category named so, found at a position (from 1) or, when another program
// changed the list since, nearest to it; the ones behind it move up. Unchanged when the
// list holds no such category.
CategoryEdit removeCategoryAt(Context &ctx, int16_t position, const std::string &name);

// Gives every note whose category is exactly `from` the category `to`, under the library's
// lock and all or none; the records are found by what the file holds then, and the table
// follows. Returns false when the library cannot be written (which the user is told).
bool recategorizeNotes(Context &ctx, const std::string &from, const std::string &to);

// Removes the category and clears it from every note whose category is exactly name (also
// when another program removed the category from the list already). Returns false when the
// list or the notes could not be written (which the user is told); a list that could not be
// written leaves the notes as they were.
bool deleteCategory(Context &ctx, CategoryManagerView &manager, int16_t position,
                    const std::string &name);

// Moves the category to the end of the list under its new name and gives every note whose
// category is exactly oldName the new one, the list in one write and the notes in another.
// Returns false when the list no longer holds the category, or when a write failed (which
// the user is told).
bool renameCategory(Context &ctx, CategoryManagerView &manager, int16_t position,
                    const std::string &oldName, const std::string &newName);

} // namespace kestrane
