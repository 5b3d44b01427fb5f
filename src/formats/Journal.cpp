/*
 * Writes and replays a journal of whole slots for a target file. JournalWriter truncates the
 * journal, writes a head naming the target's inode and slot length, and appends entries of a slot
 * number and the slot's bytes while chaining a checksum through them; seal writes the tail and
 * flushes. readSealedJournal accepts a journal only when size, head, tail, count, slot numbers and
 * checksum all agree, and applyJournal then copies each entry's bytes to its slot in the target
 * and flushes it.
 */
#include "formats/Journal.h"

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

constexpr char kHeadMagic[8] = { 'K', 'S', 'T', 'J', 'R', 'N', 'L', '1' };
constexpr char kTailMagic[8] = { 'K', 'S', 'T', 'J', 'E', 'N', 'D', '1' };
constexpr int kHeadSize = 24; // magic, target inode (8), slot length (4), reserved (4)
constexpr int kTailSize = 20; // magic, entry count (4), checksum (8)

void putLittle(char *out, unsigned long long value, int bytes)
{
    for (int k = 0; k < bytes; ++k)
        out[k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

// Little-endian read: bytes 0x01, 0x02 give 0x0201.
unsigned long long getLittle(const char *in, int bytes)
{
    unsigned long long value = 0;
    for (int k = bytes - 1; k >= 0; --k)
        value = (value << 8) | static_cast<unsigned char>(in[k]);
    return value;
}

} // namespace

std::string journalPathOf(const std::string &targetPath)
{
    return hiddenSibling(targetPath, "-journal");
}

JournalWriter::JournalWriter(const std::string &targetPath, int slotLength, ino_t targetInode)
    : path_(journalPathOf(targetPath))
    , slotLength_(slotLength)
{
    // O_TRUNC discards any earlier journal, and O_NOFOLLOW refuses a link at its name.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0)
        failFileStep("cannot write", path_, errno);
    char head[kHeadSize] = {};
    std::memcpy(head, kHeadMagic, 8);
    putLittle(head + 8, static_cast<unsigned long long>(targetInode), 8);
    putLittle(head + 16, static_cast<unsigned long long>(slotLength), 4);
    try {
        writeFully(fd_, head, kHeadSize, 0, path_);
    } catch (const StoreError &) {
        remove();
        throw;
    }
    // The checksum starts from the head and is carried as the seed of each next hash, so it covers
    // every byte in order.
    checksum_ = hashBytes(head, kHeadSize);
    end_ = kHeadSize;
}

JournalWriter::~JournalWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
}

long long JournalWriter::append(int slot, const char *bytes)
{
    char number[4];
    putLittle(number, static_cast<unsigned long long>(slot), 4);
    writeFully(fd_, number, 4, end_, path_);
    // The number goes at end_ and the slot's bytes right after it; the return value is where those
    // bytes start, e.g. 28 for the first entry, after the 24-byte head and the 4-byte number.
    writeFully(fd_, bytes, size_t(slotLength_), end_ + 4, path_);
    checksum_ = hashBytes(number, 4, checksum_);
    checksum_ = hashBytes(bytes, size_t(slotLength_), checksum_);
    entries_.push_back({ slot, end_ + 4 });
    end_ += 4 + slotLength_;
    return end_ - slotLength_;
}

void JournalWriter::seal()
{
    char tail[kTailSize];
    std::memcpy(tail, kTailMagic, 8);
    putLittle(tail + 8, entries_.size(), 4);
    putLittle(tail + 12, checksum_, 8);
    // One flush covers slots and seal: the checksum tells a seal whose slots did not all
    // reach the disk, since a new file's unwritten pages read as zeros.
    writeFully(fd_, tail, kTailSize, end_, path_);
    syncFile(fd_, path_);
    syncFolder(folderOf(path_));
}

void JournalWriter::remove()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    ::unlink(path_.c_str());
}

std::optional<std::vector<JournalEntry>> readSealedJournal(int fd, const std::string &path,
                                                           int slotLength, ino_t targetInode)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    // The body between head and tail must be a whole number of entries. Example: slot length 100
    // gives entries of 104 bytes; a 356-byte file has a body of 312, that is three entries.
    const long long body = st.st_size - kHeadSize - kTailSize;
    const long long entryLength = 4 + slotLength;
    if (body < 0 || body % entryLength != 0)
        return std::nullopt;
    char head[kHeadSize];
    char tail[kTailSize];
    readFully(fd, head, kHeadSize, 0, path);
    readFully(fd, tail, kTailSize, st.st_size - kTailSize, path);
    // The inode check refuses a journal written for another file at the target's path.
    if (std::memcmp(head, kHeadMagic, 8) != 0 || std::memcmp(tail, kTailMagic, 8) != 0
        || getLittle(head + 8, 8) != static_cast<unsigned long long>(targetInode)
        || getLittle(head + 16, 4) != static_cast<unsigned long long>(slotLength)
        || getLittle(tail + 8, 4) != static_cast<unsigned long long>(body / entryLength))
        return std::nullopt;
    uint64_t checksum = hashBytes(head, kHeadSize);
    std::vector<JournalEntry> entries;
    std::vector<char> entry(size_t(entryLength), 0);
    for (long long offset = kHeadSize; offset < kHeadSize + body; offset += entryLength) {
        readFully(fd, entry.data(), entry.size(), offset, path);
        checksum = hashBytes(entry.data(), 4, checksum);
        checksum = hashBytes(entry.data() + 4, size_t(slotLength), checksum);
        const auto slot = static_cast<long long>(getLittle(entry.data(), 4));
        // A slot number outside 1 to 32767 rejects the whole journal.
        if (slot < 1 || slot > 32767)
            return std::nullopt;
        entries.push_back({ int(slot), offset + 4 });
    }
    if (checksum != getLittle(tail + 12, 8))
        return std::nullopt;
    return entries;
}

void applyJournal(int journalFd, const std::string &journalPath,
                  const std::vector<JournalEntry> &entries, int slotLength, int targetFd,
                  const std::string &targetPath)
{
    std::vector<char> slot(size_t(slotLength), 0);
    for (const JournalEntry &entry : entries) {
        readFully(journalFd, slot.data(), slot.size(), entry.offset, journalPath);
        // Slots are numbered from 1: slot 3 of length 100 is written at offset 200.
        writeFully(targetFd, slot.data(), slot.size(), (long long)(entry.slot - 1) * slotLength,
                   targetPath);
    }
    syncFile(targetFd, targetPath);
}

} // namespace kestrane
