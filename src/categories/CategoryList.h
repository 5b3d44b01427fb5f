#pragma once
// A library's category list as the trees show it, and every change to the category file.
#include "formats/CategoryFile.h"
#include "state/Notice.h"
#include "state/Views.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// The tree node key of the category at a position: "r1-" and the position.
std::string categoryNodeKey(int position);
// The top-level nodes of a category tree for the names in order.
std::vector<TreeNode> categoryTreeNodes(const std::vector<std::string> &names);

// What the user is told, with the reason, when the list cannot be changed.
inline constexpr const char *CATEGORY_LIST_FAILED = "The category list could not be changed.";

enum class CategoryEdit {
    Written,
    Unchanged, // the edit found nothing to change
    Failed, // the file could not be written
};

struct CategoryListEdit
{
    CategoryEdit outcome = CategoryEdit::Unchanged;
    std::optional<Notice> failure; // what the user is told, when anything
};

// A change to the category file as the user asks for one: under its lock, `edit` gets the
// names the file holds now (another program may have changed them since they were listed)
// and changes them, or returns false to change nothing; the new list is written all or none
// (editCategoryNames). When the file cannot be written (another program holds it, a
// read-only file, a full disk) nothing changes, and the user is told why.
CategoryListEdit
editCategoryFile(const std::string &path,
                 const std::function<bool(std::vector<StoredCategoryName> &)> &edit);

// Appends a category. Leaves the file unchanged when it cannot be written or holds the
// most categories a count can say.
CategoryListEdit addCategory(const std::string &path, const std::string &name);

// The names of the category file, "All Records" first; none when it cannot be read.
std::vector<std::string> categoryNamesOr(const std::string &path);

} // namespace kestrane
