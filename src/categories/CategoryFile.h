#pragma once
// A library's category list: "category.log" in its folder, 35-byte records. Record 1
// holds "All Records" and the category count; records 2.. the other names in order.
#include "store/Context.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestrane {

inline constexpr int CATEGORY_RECORD_LENGTH = 35;
inline constexpr int CATEGORY_NAME_WIDTH = 30;

struct CategoryRecord
{
    std::array<char, CATEGORY_NAME_WIDTH> name {}; // encoded, space-padded
    int16_t count = 0; // record 1 only: the number of categories
};

// One open category file; a missing file is created empty. close() flushes it to disk.
class CategoryFile
{
public:
    explicit CategoryFile(const std::string &path);
    ~CategoryFile();
    CategoryFile(const CategoryFile &) = delete;
    CategoryFile &operator=(const CategoryFile &) = delete;

    // A record past the end of the file reads as zero bytes.
    CategoryRecord read(int number) const;
    void write(int number, const CategoryRecord &record);
    void close();

private:
    std::string path_;
    int fd_ = -1;
    bool written_ = false;
};

// The decoded, trimmed name of a record.
std::string categoryName(const CategoryRecord &record);
// The tree node key of the category at a position: "r1-" and the position.
std::string categoryNodeKey(int position);
// The top-level nodes of a category tree for the names in order.
std::vector<TreeNode> categoryTreeNodes(const std::vector<std::string> &names);
// Every category name in order, as the trees list them. Throws StoreError.
std::vector<std::string> readCategoryNames(const std::string &categoryFilePath);

// Appends a category and relists the navigator's tree. Leaves file and tree unchanged
// when the category file cannot be written.
void addCategory(Context &ctx, const std::string &name);
// Refills the navigator's category tree and clears the manager's selection.
void loadNavigatorCategories(Context &ctx);

} // namespace kestrane
