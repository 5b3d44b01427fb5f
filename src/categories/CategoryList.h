#pragma once
// The category list of the open library as the navigator shows it, and adding to it.
#include "state/Context.h"

#include <string>
#include <vector>

namespace kestrane {

// The tree node key of the category at a position: "r1-" and the position.
std::string categoryNodeKey(int position);
// The top-level nodes of a category tree for the names in order.
std::vector<TreeNode> categoryTreeNodes(const std::vector<std::string> &names);

// Appends a category and relists the navigator's tree. Leaves file and tree unchanged
// and returns false when the category file cannot be written or holds the most
// categories a count can say (which it tells).
bool addCategory(Context &ctx, const std::string &name);
// Refills the navigator's category tree and clears the manager's selection.
void loadNavigatorCategories(Context &ctx);

} // namespace kestrane
