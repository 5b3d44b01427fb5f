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

bool addCategory(Context &ctx, const std::string &name)
{
    AppState &s = ctx.state;
    // One more would wrap the count to a negative number and hide every category.
    if (s.categoryCount >= MAX_CATEGORIES) {
        ctx.prompter.ask("This library cannot hold more categories.", "Error", Buttons::Ok);
        return false;
    }
    const int16_t count = static_cast<int16_t>(s.categoryCount + 1);
    try {
        CategoryFile file(s.categoryFilePath);
        CategoryRecord first = file.read(1);
        first.count = count;
        file.write(1, first);
        CategoryRecord added = file.read(count);
        if (count == 1)
            added.count = count;
        storeText(added.name, name, FieldKind::Shifted);
        file.write(count, added);
        file.close();
    } catch (const StoreError &) {
        return false;
    }
    s.categoryCount = count;
    loadNavigatorCategories(ctx);
    return true;
}

void loadNavigatorCategories(Context &ctx)
{
    AppState &s = ctx.state;
    std::vector<std::string> names;
    try {
        names = readCategoryNames(s.categoryFilePath);
    } catch (const StoreError &) {
        // A category file that cannot be read lists no categories.
    }
    s.categoryCount = static_cast<int16_t>(names.size());
    ctx.navigator.setCategoryNodes(categoryTreeNodes(names));
    s.selectedCategoryIndex = 0;
    s.selectedCategoryName.clear();
}

} // namespace kestrane
