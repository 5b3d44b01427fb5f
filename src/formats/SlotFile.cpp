#include "formats/SlotFile.h"

#include "formats/Durable.h"
#include "formats/FileLock.h"
#include "formats/PieceReader.h"
#include "formats/StoreError.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kestrane {
namespace {

bool refusedWriting(int error)
{
    return error == EACCES || error == EROFS || error == EPERM;
}

// The file a path names, through any symbolic link: its journal lies beside it and a new
// file is renamed over it, not over the link.
std::string resolvedPath(const std::string &path)
{
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool exists(const std::string &path)
{
    struct stat st
    {
    };
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

SlotFile::SlotFile(const std::string &path, int slotLength, Mode mode, Links links)
    : path_(path)
    , slotLength_(slotLength)
    , links_(links)
{
    openFile(mode);
    try {
        recover();
    } catch (...) {
        ::close(fd_);
        throw;
    }
}

SlotFile::~SlotFile()
{
    if (journal_)
        journal_->remove();
    if (seenJournalFd_ >= 0)
        ::close(seenJournalFd_);
    if (fd_ >= 0)
        ::close(fd_);
}

void SlotFile::fail(const char *what, int error) const
{
    if (error == ELOOP && links_ == Links::Refuse)
        throw LinkRefused(path_);
    failFileStep(what, path_, error);
}

// A file that must not be a link is opened as itself and never resolved: its journal and
// its replacement lie beside the name the caller gave.
std::string SlotFile::realPath() const
{
    return links_ == Links::Follow ? resolvedPath(path_) : path_;
}

void SlotFile::openFile(Mode mode)
{
    const int noFollow = links_ == Links::Refuse ? O_NOFOLLOW : 0;
    if (mode == Mode::ReadOnly) {
        fd_ = openLocked(path_, O_RDONLY | noFollow, false);
        readOnlyReason_ = "opened for reading";
    } else {
        created_ = mode == Mode::OpenOrCreate && !exists(path_);
        const int flags = O_RDWR | noFollow | (mode == Mode::OpenOrCreate ? O_CREAT : 0);
        fd_ = openLocked(path_, flags, true);
        writable_ = fd_ >= 0;
        // A read-only library can still be read; its writes then fail with the reason.
        if (fd_ < 0 && mode == Mode::OpenOrCreate && refusedWriting(errno)) {
            readOnlyReason_ = std::strerror(errno);
            fd_ = openLocked(path_, O_RDONLY | noFollow, false);
        }
    }
    if (fd_ < 0)
        fail("cannot open", errno);
    struct stat st
    {
    };
    const bool statFailed = ::fstat(fd_, &st) != 0;
    if (statFailed || !S_ISREG(st.st_mode)) {
        const int error = statFailed ? errno : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd_);
        fd_ = -1;
        fail("cannot open", error);
    }
    if (created_)
        syncFolder(folderOf(realPath()));
}

// A killed writer's sealed journal is finished by a writer and seen through by a reader;
// an unsealed one never touched the file and goes. So does a new file that a killed
// rewrite left beside the old one, which it had not yet replaced.
void SlotFile::recover()
{
    const std::string real = realPath();
    const std::string journalPath = journalPathOf(real);
    if (writable_ && exists(hiddenSibling(real, "-new")))
        ::unlink(hiddenSibling(real, "-new").c_str());
    const int journalFd = ::open(journalPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (journalFd < 0)
        return;
    const auto entries = readSealedJournal(journalFd, journalPath, slotLength_, identity().inode);
    if (!writable_) {
        if (!entries) {
            ::close(journalFd);
            return;
        }
        seenJournalFd_ = journalFd;
        for (const JournalEntry &entry : *entries)
            pending_[entry.slot] = entry.offset;
        return;
    }
    try {
        if (entries)
            applyJournal(journalFd, journalPath, *entries, slotLength_, fd_, path_);
    } catch (...) {
        ::close(journalFd);
        throw;
    }
    ::close(journalFd);
    ::unlink(journalPath.c_str());
    syncFolder(folderOf(journalPath));
}

FileIdentity SlotFile::identity() const
{
    struct stat st
    {
    };
    if (::fstat(fd_, &st) != 0)
        fail("cannot read", errno);
    return { uint64_t(st.st_dev), uint64_t(st.st_ino), (long long)st.st_size,
             int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec };
}

long long SlotFile::size() const
{
    const long long onDisk = identity().size;
    if (pending_.empty())
        return onDisk;
    return std::max(onDisk, (long long)pending_.rbegin()->first * slotLength_);
}

void SlotFile::read(int number, char *buffer) const
{
    readSlots(number, 1, buffer);
}

void SlotFile::readSlots(int firstNumber, int count, char *buffer) const
{
    readFully(fd_, buffer, size_t(count) * size_t(slotLength_),
              (long long)(firstNumber - 1) * slotLength_, path_);
    const int journalFd = journal_ ? journal_->descriptor() : seenJournalFd_;
    for (auto it = pending_.lower_bound(firstNumber);
         it != pending_.end() && it->first < firstNumber + count; ++it)
        readFully(journalFd, buffer + size_t(it->first - firstNumber) * size_t(slotLength_),
                  size_t(slotLength_), it->second, path_);
}

void SlotFile::readSlotsAround(int firstNumber, int count, int gapStart, int gapEnd, char *buffer,
                               PieceReader &reader) const
{
    const size_t kept = size_t(slotLength_ - (gapEnd - gapStart));
    const size_t tail = size_t(slotLength_ - gapEnd);
    const auto tailAt = [&](int n) { return (long long)(n - 1) * slotLength_ + gapEnd; };
    // A slot's tail and the next slot's head lie side by side in the file and in buffer:
    // one read for both.
    std::vector<FilePiece> pieces;
    pieces.reserve(size_t(count) + 1);
    pieces.push_back({ (long long)(firstNumber - 1) * slotLength_, buffer, size_t(gapStart) });
    for (int k = 0; k < count; ++k) {
        const bool last = k == count - 1;
        pieces.push_back({ tailAt(firstNumber + k), buffer + size_t(k) * kept + size_t(gapStart),
                           last ? tail : tail + size_t(gapStart) });
    }
    reader.read(fd_, pieces, path_);
    if (pending_.empty())
        return;
    std::vector<char> slot(static_cast<size_t>(slotLength_));
    for (auto it = pending_.lower_bound(firstNumber);
         it != pending_.end() && it->first < firstNumber + count; ++it) {
        readSlots(it->first, 1, slot.data());
        char *keptAt = buffer + size_t(it->first - firstNumber) * kept;
        std::memcpy(keptAt, slot.data(), size_t(gapStart));
        std::memcpy(keptAt + gapStart, slot.data() + gapEnd, tail);
    }
}

void SlotFile::write(int number, const char *buffer)
{
    if (!writable_)
        throw StoreError("cannot write " + path_ + ": "
                         + (readOnlyReason_.empty() ? std::strerror(EBADF) : readOnlyReason_));
    if (!journal_)
        journal_
            = std::make_unique<JournalWriter>(realPath(), slotLength_, ino_t(identity().inode));
    pending_[number] = journal_->append(number, buffer);
}

void SlotFile::writeSlots(int firstNumber, int count, const char *buffer)
{
    for (int k = 0; k < count; ++k)
        write(firstNumber + k, buffer + size_t(k) * size_t(slotLength_));
}

void SlotFile::dropJournal()
{
    if (journal_)
        journal_->remove();
    journal_.reset();
    pending_.clear();
}

void SlotFile::commit()
{
    if (!journal_)
        return;
    const long long oldSize = identity().size;
    const long long newSize = size();
    try {
        journal_->seal();
    } catch (const StoreError &) {
        dropJournal();
        throw;
    }
    // Room for a longer file is taken before a slot is written, so a full disk leaves
    // the file as it was rather than with part of a record at its end.
    if (newSize > oldSize) {
        const int error = ::posix_fallocate(fd_, oldSize, newSize - oldSize);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
            if (::ftruncate(fd_, oldSize) == 0)
                dropJournal();
            fail("cannot write", error);
        }
    }
    const JournalWriter &journal = *journal_;
    try {
        applyJournal(journal.descriptor(), journal.path(), journal.entries(), slotLength_, fd_,
                     path_);
    } catch (const StoreError &) {
        // The sealed journal stays: the next writer finishes this write from it.
        journal_.reset();
        pending_.clear();
        throw;
    }
    // Removing the journal needs no flush of the folder: should it come back after a
    // power cut, finishing it again writes what the file already holds, and every later
    // write replaces it (and flushes the folder) before it touches the file.
    dropJournal();
}

void SlotFile::close()
{
    if (fd_ < 0)
        return;
    commit();
    if (seenJournalFd_ >= 0)
        ::close(seenJournalFd_);
    seenJournalFd_ = -1;
    ::close(fd_);
    fd_ = -1;
}

void SlotFile::replaceWhole(const std::function<void(int fd, const std::string &path)> &fill)
{
    commit();
    const std::string real = realPath();
    const std::string temp = hiddenSibling(real, "-new");
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        fail("cannot write", errno);
    try {
        // Locked before it gets the name, so the next program to open it waits for us.
        lockDescriptor(fd, true, temp);
        fill(fd, path_);
        struct stat st
        {
        };
        if (::fstat(fd_, &st) == 0) {
            ::fchmod(fd, st.st_mode & 07777);
            // Only possible for the owner or root; a file of ours stays ours either way.
            [[maybe_unused]] const int owned = ::fchown(fd, st.st_uid, st.st_gid);
        }
        syncFile(fd, path_);
        if (::rename(temp.c_str(), real.c_str()) != 0)
            fail("cannot write", errno);
        syncFolder(folderOf(real));
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // The old file has left its folder and this is its last descriptor: closing it frees
    // its blocks and cached pages, a tenth of a second for the largest library, which a
    // thread of its own does off the user's path.
    std::thread([old = fd_] { ::close(old); }).detach();
    fd_ = fd;
}

} // namespace kestrane
