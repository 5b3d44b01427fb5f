/*
 * Maps the category list onto fixed 35-byte slots of a SlotFile: 30 bytes of encoded name, then
 * the 16-bit count. The count in record 1 is trusted only up to the records the file holds.
 * editCategoryNames reads every name, lets the caller change a copy, and writes back record 1 and
 * the records that differ.
 */
#include "formats/CategoryFile.h"

#include "formats/LibraryFile.h"
#include "formats/Text.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kestrane {

CategoryFile::CategoryFile(const std::string &path, SlotFile::Mode mode)
    : file_(path, CATEGORY_RECORD_LENGTH, mode)
{ }

CategoryRecord CategoryFile::read(int number) const
{
    char bytes[CATEGORY_RECORD_LENGTH];
    file_.read(number, bytes);
    CategoryRecord record;
    std::memcpy(record.name.data(), bytes, CATEGORY_NAME_WIDTH);
    record.count = readInt16(bytes + CATEGORY_NAME_WIDTH);
    return record;
}

int CategoryFile::recordsHeld() const
{
    // Rounds up, so a record cut short still counts: a 71-byte file holds 3.
    return int((file_.size() + CATEGORY_RECORD_LENGTH - 1) / CATEGORY_RECORD_LENGTH);
}

void CategoryFile::write(int number, const CategoryRecord &record)
{
    // Zeroed first, so the 3 bytes after the count are written as zeros.
    char bytes[CATEGORY_RECORD_LENGTH] = {};
    std::memcpy(bytes, record.name.data(), CATEGORY_NAME_WIDTH);
    writeInt16(bytes + CATEGORY_NAME_WIDTH, record.count);
    file_.write(number, bytes);
}

bool editCategoryNames(const std::string &path,
                       const std::function<bool(std::vector<StoredCategoryName> &)> &edit)
{
    CategoryFile file(path);
    // A count beyond the file names records that are not there.
    const int count = std::clamp<int>(file.read(1).count, 0, file.recordsHeld());
    std::vector<StoredCategoryName> names;
    for (int n = 1; n <= count; ++n)
        names.push_back(file.read(n).name);
    std::vector<StoredCategoryName> edited = names;
    if (!edit(edited))
        return false;
    // Runs over the longer list, so records a shortened list no longer reaches get a blank name.
    for (size_t k = 0; k < std::max(names.size(), edited.size()); ++k) {
        const StoredCategoryName name = k < edited.size() ? edited[k] : StoredCategoryName {};
        if (k > 0 && k < names.size() && names[k] == name)
            continue;
        CategoryRecord record = file.read(int(k) + 1);
        record.name = name;
        // The count goes only in record 1; other records keep the count they read.
        if (k == 0)
            record.count = static_cast<int16_t>(edited.size());
        file.write(int(k) + 1, record);
    }
    file.close();
    return true;
}

std::string categoryName(const CategoryRecord &record)
{
    return loadText(record.name, FieldKind::Shifted);
}

std::vector<std::string> readCategoryNames(const std::string &categoryFilePath)
{
    std::error_code ec;
    if (!std::filesystem::exists(categoryFilePath, ec))
        return {};
    CategoryFile file(categoryFilePath, SlotFile::Mode::ReadOnly);
    // A count of zero or less reads no names.
    const int count = std::min<int>(file.read(1).count, file.recordsHeld());
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n)
        names.push_back(categoryName(file.read(n)));
    file.close();
    return names;
}

} // namespace kestrane
