/*
 * Turns category names into tree nodes and changes the category file, turning each result into a
 * CategoryListEdit for the caller. editCategoryFile wraps editCategoryNames: a false result
 * becomes Unchanged, a StoreError becomes Failed with a notice, anything else Written. addCategory
 * builds on it.
 */
#include "categories/CategoryList.h"

#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"

namespace kestrane {

std::string categoryNodeKey(int position)
{
    return "r1-" + std::to_string(position);
}

std::vector<TreeNode> categoryTreeNodes(const std::vector<std::string> &names)
{
    std::vector<TreeNode> nodes;
    for (size_t k = 0; k < names.size(); ++k)
        nodes.push_back({ categoryNodeKey(int(k) + 1), names[k] });
    return nodes;
}

CategoryListEdit
editCategoryFile(const std::string &path,
                 const std::function<bool(std::vector<StoredCategoryName> &)> &edit)
{
    try {
        if (!editCategoryNames(path, edit))
            return { CategoryEdit::Unchanged, {} };
    } catch (const StoreError &error) {
        // An error raised while reading, editing or writing is passed to writeFailure together
        // with CATEGORY_LIST_FAILED to make the notice.
        return { CategoryEdit::Failed, writeFailure(error, CATEGORY_LIST_FAILED) };
    }
    return { CategoryEdit::Written, {} };
}

CategoryListEdit addCategory(const std::string &path, const std::string &name)
{
    bool full = false;
    CategoryListEdit added = editCategoryFile(path, [&](std::vector<StoredCategoryName> &names) {
        // One more would wrap the count to a negative number and hide every category.
        full = names.size() >= size_t(MAX_CATEGORIES);
        // Returning false leaves the file as it was, so the outcome is Unchanged; the full-list
        // notice is attached after the edit returns.
        if (full)
            return false;
        StoredCategoryName stored {};
        storeText(stored, name, FieldKind::Shifted);
        names.push_back(stored);
        return true;
    });
    if (full)
        added.failure = Notice { "This library cannot hold more categories." };
    return added;
}

std::vector<std::string> categoryNamesOr(const std::string &path)
{
    try {
        // Read errors give an empty list, not an exception.
        return readCategoryNames(path);
    } catch (const StoreError &) {
        // A category file that cannot be read lists no categories.
        return {};
    }
}

} // namespace kestrane
