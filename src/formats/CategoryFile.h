#pragma once
// A library's category list: "category.log" in its folder, 35-byte records. Record 1
// holds "All Records" and the category count; records 2.. the other names in order.
#include "formats/SlotFile.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kestrane {

inline constexpr int CATEGORY_RECORD_LENGTH = 35;
inline constexpr int CATEGORY_NAME_WIDTH = 30;
// The count is a signed 16-bit number.
inline constexpr int MAX_CATEGORIES = 32767;

struct CategoryRecord
{
    std::array<char, CATEGORY_NAME_WIDTH> name {}; // encoded, space-padded
    int16_t count = 0; // record 1 only: the number of categories
};

// One open category file; a missing file is created empty (unless opened read-only).
// close() flushes it to disk.
class CategoryFile
{
public:
    explicit CategoryFile(const std::string &path,
                          SlotFile::Mode mode = SlotFile::Mode::OpenOrCreate);

    // A record past the end of the file reads as zero bytes.
    CategoryRecord read(int number) const;
    // The records the file holds; a count beyond them names records that are not there.
    int recordsHeld() const;
    void write(int number, const CategoryRecord &record);
    void close() { file_.close(); }

private:
    SlotFile file_;
};

// A category name as the file stores it (encoded, space-padded).
using StoredCategoryName = std::array<char, CATEGORY_NAME_WIDTH>;

// Changes the list under the file's lock: `edit` gets the names the file holds now and
// changes them, or returns false to change nothing. The new list is written all or none
// (through the file's journal): record 1 always, for its count, the others where their name
// changed, and a record the list no longer reaches left blank. Returns whether it was
// written. Throws StoreError, the file then as it was.
bool editCategoryNames(const std::string &path,
                       const std::function<bool(std::vector<StoredCategoryName> &)> &edit);

// The decoded, trimmed name of a record.
std::string categoryName(const CategoryRecord &record);
// Every category name in order, as the trees list them; a missing file holds none and
// is not created. Throws StoreError.
std::vector<std::string> readCategoryNames(const std::string &categoryFilePath);

} // namespace kestrane
