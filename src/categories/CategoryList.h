#pragma once
// The category list of the open library as the navigator shows it, and every change to
// the category file.
#include "formats/CategoryFile.h"
#include "state/Context.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace kestrane {

// The tree node key of the category at a position: "r1-" and the position.
std::string categoryNodeKey(int position);
// The top-level nodes of a category tree for the names in order.
std::vector<TreeNode> categoryTreeNodes(const std::vector<std::string> &names);

// A category name as the file stores it (encoded, space-padded).
using StoredCategoryName = std::array<char, CATEGORY_NAME_WIDTH>;

enum class CategoryEdit {
    Written,
    Unchanged, // the edit found nothing to change
    Failed, // the file could not be written, which the user was told
};

// The one way the category file is changed: under its lock, `edit` gets the names the file
// holds now (another program may have changed them since they were listed) and changes
// them, or returns false to change nothing. The new list is written all or none (through
// the file's journal), and the navigator's tree is listed again. When the file cannot be
// written (another program holds it, a read-only file, a full disk) the user is told and
// nothing changes.
CategoryEdit editCategoryFile(Context &ctx,
                              const std::function<bool(std::vector<StoredCategoryName> &)> &edit);

// Appends a category and relists the navigator's tree. Leaves file and tree unchanged
// and returns false when the category file cannot be written or holds the most
// categories a count can say (which it tells).
bool addCategory(Context &ctx, const std::string &name);
// Makes the category file hold "All Records" alone (a new or replaced library's list).
bool startCategoryList(Context &ctx);
// Refills the navigator's category tree and clears the manager's selection.
void loadNavigatorCategories(Context &ctx);

} // namespace kestrane
