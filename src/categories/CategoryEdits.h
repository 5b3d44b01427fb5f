#pragma once
// Changing a library's categories: removing one from the category file, deleting one
// together with its uses in notes, renaming one, and listing them into the manager.
#include "categories/ManagerView.h"
#include "state/Context.h"

#include <cstdint>
#include <string>

namespace kestrane {

// Refills the manager's tree from the category file and disables its assign part.
// Leaves the tree as it was when the file cannot be read.
void loadManagerCategories(Context &ctx, CategoryManagerView &manager);

// Removes the category at a position (from 1); the ones behind it move up.
void removeCategoryAt(Context &ctx, int16_t position);

// Removes the category and clears it from every note whose category is exactly name.
void deleteCategory(Context &ctx, CategoryManagerView &manager, int16_t position,
                    const std::string &name);

// Moves the category to the end of the list under its new name and gives every note whose
// category is exactly oldName the new one; then reloads the table.
void renameCategory(Context &ctx, CategoryManagerView &manager, int16_t position,
                    const std::string &oldName, const std::string &newName);

} // namespace kestrane
