#include "categories/CategoryList.h"

#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"

#include <algorithm>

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
        CategoryFile file(path);
        // A count beyond the file names records that are not there.
        const int count = std::clamp<int>(file.read(1).count, 0, file.recordsHeld());
        std::vector<StoredCategoryName> names;
        for (int n = 1; n <= count; ++n)
            names.push_back(file.read(n).name);
        std::vector<StoredCategoryName> edited = names;
        if (!edit(edited))
            return { CategoryEdit::Unchanged, {} };
        // Record 1 always, for its count; the others where their name changed. A record
        // the list no longer reaches is left blank.
        for (size_t k = 0; k < std::max(names.size(), edited.size()); ++k) {
            const StoredCategoryName name = k < edited.size() ? edited[k] : StoredCategoryName {};
            if (k > 0 && k < names.size() && names[k] == name)
                continue;
            CategoryRecord record = file.read(int(k) + 1);
            record.name = name;
            if (k == 0)
                record.count = static_cast<int16_t>(edited.size());
            file.write(int(k) + 1, record);
        }
        file.close();
    } catch (const StoreError &error) {
        return { CategoryEdit::Failed,
                 writeFailure(error, "The category list could not be changed.") };
    }
    return { CategoryEdit::Written, {} };
}

CategoryListEdit addCategory(const std::string &path, const std::string &name)
{
    bool full = false;
    CategoryListEdit added = editCategoryFile(path, [&](std::vector<StoredCategoryName> &names) {
        // One more would wrap the count to a negative number and hide every category.
        full = names.size() >= size_t(MAX_CATEGORIES);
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
        return readCategoryNames(path);
    } catch (const StoreError &) {
        // A category file that cannot be read lists no categories.
        return {};
    }
}

} // namespace kestrane
