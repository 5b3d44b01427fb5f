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
    return int((file_.size() + CATEGORY_RECORD_LENGTH - 1) / CATEGORY_RECORD_LENGTH);
}

void CategoryFile::write(int number, const CategoryRecord &record)
{
    char bytes[CATEGORY_RECORD_LENGTH] = {};
    std::memcpy(bytes, record.name.data(), CATEGORY_NAME_WIDTH);
    writeInt16(bytes + CATEGORY_NAME_WIDTH, record.count);
    file_.write(number, bytes);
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
    const int count = std::min<int>(file.read(1).count, file.recordsHeld());
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n)
        names.push_back(categoryName(file.read(n)));
    file.close();
    return names;
}

} // namespace kestrane
