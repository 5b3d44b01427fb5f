/*
 * Serialises a CategoryIntent as one byte string, with a hash of all earlier bytes at its end. It
 * is written to the hidden sibling file with a full write, then a sync of the file and then of its
 * folder. Reading opens that path without following links or blocking, reads only a regular file
 * of at most kLargest bytes, and decodes it with Fields, which marks the record torn at the first
 * read past its end. A wrong magic, checksum, kind or inode, a short read or bytes left over all
 * read as no record.
 */
#include "formats/CategoryIntent.h"

#include "formats/Durable.h"
#include "formats/Hash.h"
#include "formats/StoreError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrane {
namespace {

// Magic, the library file's inode, the change, a checksum of all before it; numbers little
// endian, texts as a 4-byte length and their bytes.
constexpr char kMagic[8] = { 'K', 'S', 'T', 'C', 'A', 'T', 'I', '1' };
constexpr size_t kChecksumSize = 8;
// Far more than the most assignments a library can take.
constexpr long long kLargest = 16 << 20;

// Least significant byte first: 0x0102 in 2 bytes gives 02 01.
void putNumber(std::string &out, uint64_t value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

void putText(std::string &out, const std::string &text)
{
    putNumber(out, text.size(), 4);
    out += text;
}

std::string encodeIntent(const CategoryIntent &intent, ino_t libraryInode)
{
    std::string bytes(kMagic, sizeof kMagic);
    putNumber(bytes, uint64_t(libraryInode), 8);
    putNumber(bytes, uint64_t(intent.kind), 1);
    putNumber(bytes, uint32_t(intent.position), 4);
    putNumber(bytes, uint32_t(intent.listed), 4);
    putText(bytes, intent.oldName);
    putText(bytes, intent.newName);
    putNumber(bytes, intent.assignments.size(), 4);
    for (const auto &[record, category] : intent.assignments) {
        putNumber(bytes, uint32_t(record), 4);
        putText(bytes, category);
    }
    putNumber(bytes, hashBytes(bytes.data(), bytes.size()), kChecksumSize);
    return bytes;
}

// Reads the fields in order; any read past the end marks the whole record torn.
class Fields
{
public:
    explicit Fields(std::string_view bytes)
        : bytes_(bytes)
    { }
    bool torn() const { return !whole_; }
    // Also false when bytes are left over, so a record longer than its fields is rejected.
    bool whole() const { return whole_ && at_ == bytes_.size(); }

    uint64_t number(int bytes)
    {
        if (!take(size_t(bytes)))
            return 0;
        uint64_t value = 0;
        // Rebuilds from the last byte down, undoing putNumber: 02 01 gives 0x0102.
        for (int k = bytes - 1; k >= 0; --k)
            value = (value << 8) | static_cast<unsigned char>(bytes_[at_ - size_t(bytes) + k]);
        return value;
    }
    std::string text()
    {
        // After a torn length, take(size) fails as well, because whole_ stays false, so the text
        // is empty.
        const size_t size = number(4);
        return take(size) ? std::string(bytes_.substr(at_ - size, size)) : std::string();
    }

private:
    bool take(size_t size)
    {
        // Compared with what is left rather than added to at_, so a huge length cannot overflow
        // the test.
        whole_ = whole_ && size <= bytes_.size() - at_;
        if (whole_)
            at_ += size;
        return whole_;
    }

    std::string_view bytes_;
    size_t at_ = 0;
    bool whole_ = true;
};

std::optional<CategoryIntent> decodeIntent(const std::string &bytes, ino_t libraryInode)
{
    if (bytes.size() < sizeof kMagic + kChecksumSize
        || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return std::nullopt;
    const size_t body = bytes.size() - kChecksumSize;
    // The checksum is checked before any field is decoded.
    if (Fields(std::string_view(bytes).substr(body)).number(kChecksumSize)
        != hashBytes(bytes.data(), body))
        return std::nullopt;
    Fields fields(std::string_view(bytes).substr(sizeof kMagic, body - sizeof kMagic));
    const uint64_t inode = fields.number(8);
    CategoryIntent intent;
    const auto kind = fields.number(1);
    intent.kind = CategoryIntent::Kind(kind);
    intent.position = int(fields.number(4));
    intent.listed = int(fields.number(4));
    intent.oldName = fields.text();
    intent.newName = fields.text();
    // Stops at the first short read, so a huge count from damaged bytes does not keep looping.
    for (uint64_t count = fields.number(4); count > 0 && !fields.torn(); --count) {
        const int record = int(fields.number(4));
        intent.assignments.emplace_back(record, fields.text());
    }
    // The raw number is checked, since a value cast to Kind outside 1 to 3 names no enumerator.
    const bool known = kind >= 1 && kind <= 3;
    if (!fields.whole() || !known || inode != uint64_t(libraryInode))
        return std::nullopt;
    return intent;
}

} // namespace

std::string categoryIntentPath(const std::string &libraryPath)
{
    return hiddenSibling(libraryPath, "-categories");
}

bool categoryIntentLeft(const std::string &libraryPath)
{
    struct stat st
    {
    };
    // lstat, so a symbolic link or any other kind of file there counts as well.
    return ::lstat(categoryIntentPath(libraryPath).c_str(), &st) == 0;
}

void writeCategoryIntent(const std::string &libraryPath, const CategoryIntent &intent,
                         ino_t libraryInode)
{
    const std::string path = categoryIntentPath(libraryPath);
    const std::string bytes = encodeIntent(intent, libraryInode);
    const int fd
        = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        failFileStep("cannot write", path, errno);
    try {
        writeFully(fd, bytes.data(), bytes.size(), 0, path);
        syncFile(fd, path);
    } catch (const StoreError &) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    // Syncing the folder makes the new file's entry last through a crash, not only its bytes.
    syncFolder(folderOf(path));
}

std::optional<CategoryIntent> readCategoryIntent(const std::string &libraryPath, ino_t libraryInode)
{
    const std::string path = categoryIntentPath(libraryPath);
    // Not blocking: a pipe put there must not hold the program up.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // ELOOP is what O_NOFOLLOW gives for a symbolic link; it reads as no record.
    if (fd < 0 && (errno == ENOENT || errno == ELOOP))
        return std::nullopt;
    if (fd < 0)
        failFileStep("cannot read", path, errno);
    struct stat st
    {
    };
    std::string bytes;
    // A pipe, device or oversized file is closed unread and reads as no record.
    const bool plain = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargest;
    try {
        if (plain) {
            bytes.resize(size_t(st.st_size));
            readFully(fd, bytes.data(), bytes.size(), 0, path);
        }
    } catch (const StoreError &) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return plain ? decodeIntent(bytes, libraryInode) : std::nullopt;
}

void removeCategoryIntent(const std::string &libraryPath)
{
    const std::string path = categoryIntentPath(libraryPath);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        failFileStep("cannot remove", path, errno);
    syncFolder(folderOf(path));
}

} // namespace kestrane
