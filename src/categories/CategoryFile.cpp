/*
 * Reads and writes the fixed-length records of a category file through one descriptor per
 * CategoryFile, and builds the navigator's category tree from them. Record n starts at byte (n -
 * 1) × 35 and holds a 30-byte encoded name followed by a 16-bit count that only record 1 uses.
 * readCategoryNames and addCategory each open the file, go through read and write, then call
 * close, which passes the descriptor and whether anything was written to closeRecordFile.
 * addCategory and loadNavigatorCategories keep AppState's categoryCount in step with the file.
 */
#include "categories/CategoryFile.h"

#include "store/LibraryFile.h"
#include "store/RecordFileIo.h"
#include "store/Text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kestrane {
namespace {

// Every failure becomes a StoreError whose message joins the action, the path and the system's
// text for the error number.
[[noreturn]] void fail(const std::string &path, const char *what, int error)
{
    throw StoreError(std::string(what) + " " + path + ": " + std::strerror(error));
}

} // namespace

CategoryFile::CategoryFile(const std::string &path)
    : path_(path)
{
    // The file is created with mode 0644 when missing; when reading and writing is refused for
    // permission or a read-only file system, it is opened read-only, so reads still work and only
    // a later write fails.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS))
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        fail(path, "cannot open", errno);
}

CategoryFile::~CategoryFile()
{
    // close() sets fd_ to -1, so a file closed explicitly is not closed again here; this path does
    // not go through closeRecordFile.
    if (fd_ >= 0)
        ::close(fd_);
}

CategoryRecord CategoryFile::read(int number) const
{
    char bytes[CATEGORY_RECORD_LENGTH] = {};
    // Numbers count from 1: record 3 starts at byte 2 × 35 = 70. The buffer is zeroed first, so a
    // short read past the end gives an empty name and count 0; only n < 0 throws.
    const ssize_t n = ::pread(fd_, bytes, sizeof bytes, off_t(number - 1) * CATEGORY_RECORD_LENGTH);
    if (n < 0)
        fail(path_, "cannot read", errno);
    CategoryRecord record;
    std::memcpy(record.name.data(), bytes, CATEGORY_NAME_WIDTH);
    record.count = readInt16(bytes + CATEGORY_NAME_WIDTH);
    return record;
}

void CategoryFile::write(int number, const CategoryRecord &record)
{
    char bytes[CATEGORY_RECORD_LENGTH] = {};
    std::memcpy(bytes, record.name.data(), CATEGORY_NAME_WIDTH);
    // The count goes right after the name at byte 30; the remaining bytes of the record are
    // written as zeros.
    writeInt16(bytes + CATEGORY_NAME_WIDTH, record.count);
    const ssize_t n
        = ::pwrite(fd_, bytes, sizeof bytes, off_t(number - 1) * CATEGORY_RECORD_LENGTH);
    // A short write also fails, reported as EIO because it sets no error number of its own.
    if (n != ssize_t(sizeof bytes))
        fail(path_, "cannot write", n < 0 ? errno : EIO);
    // Tells close() whether anything was written.
    written_ = true;
}

void CategoryFile::close()
{
    if (fd_ < 0)
        return;
    // fd_ is cleared before closeRecordFile runs, so the destructor never touches this descriptor
    // again, whatever closeRecordFile does.
    const int fd = fd_;
    fd_ = -1;
    closeRecordFile(fd, written_, path_);
}

std::string categoryName(const CategoryRecord &record)
{
    return loadText(record.name, FieldKind::Shifted);
}

// Keys count from 1 in list order, e.g. position 3 gives "r1-3".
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

std::vector<std::string> readCategoryNames(const std::string &categoryFilePath)
{
    CategoryFile file(categoryFilePath);
    // The count in record 1 includes record 1 itself, so a count of 3 reads records 1, 2 and 3 and
    // names[0] is record 1's name.
    const int count = file.read(1).count;
    std::vector<std::string> names;
    for (int n = 1; n <= count; ++n)
        names.push_back(categoryName(file.read(n)));
    file.close();
    return names;
}

void addCategory(Context &ctx, const std::string &name)
{
    AppState &s = ctx.state;
    // The new slot comes from categoryCount in memory, not from the file: with 4 categories,
    // record 1's count becomes 5 and the name goes to record 5.
    const int16_t count = static_cast<int16_t>(s.categoryCount + 1);
    try {
        CategoryFile file(s.categoryFilePath);
        CategoryRecord first = file.read(1);
        first.count = count;
        file.write(1, first);
        CategoryRecord added = file.read(count);
        // With an empty list the new name lands in record 1, which also carries the count.
        if (count == 1)
            added.count = count;
        storeText(added.name, name, FieldKind::Shifted);
        file.write(count, added);
        file.close();
    } catch (const StoreError &) {
        // Any failure leaves categoryCount and the navigator as they were, and the user is told
        // nothing.
        return;
    }
    s.categoryCount = count;
    loadNavigatorCategories(ctx);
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
    // The count follows what was read, so an unreadable file leaves it 0 and the tree empty.
    s.categoryCount = static_cast<int16_t>(names.size());
    ctx.navigator.setCategoryNodes(categoryTreeNodes(names));
    // Each relisting drops the current selection, since the positions are numbered again.
    s.selectedCategoryIndex = 0;
    s.selectedCategoryName.clear();
}

} // namespace kestrane
