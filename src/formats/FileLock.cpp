/*
 * Locks files with open-file-description locks, trying every 10 ms until a deadline of lockWait()
 * from the first try, after which LibraryBusy is thrown. openLocked repeats open and lock until
 * the locked descriptor is still the file the path names, all within one deadline.
 */
#include "formats/FileLock.h"

#include "formats/StoreError.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kestrane {
namespace {

using Clock = std::chrono::steady_clock;

// Atomic so setLockWait and lockWait may run on different threads; a lone value needs no stronger
// order than relaxed.
std::atomic<int> lockWaitMs { 2000 };

// One try; false when another description holds a conflicting lock.
bool tryLock(int fd, bool exclusive, const std::string &path)
{
    // Zeroed, so l_start and l_len are 0, which covers the whole file however it grows, and l_pid
    // is 0, as open-file-description locks require.
    struct flock lock
    {
    };
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    // EINTR counts as a busy try and is retried by lockUntil.
    if (errno == EAGAIN || errno == EACCES || errno == EINTR)
        return false;
    // A file system without locks (rare network mounts) is used unlocked rather than not at all.
    if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP)
        return true;
    failFileStep("cannot lock", path, errno);
}

void lockUntil(int fd, bool exclusive, const std::string &path, Clock::time_point deadline)
{
    while (!tryLock(fd, exclusive, path)) {
        // The deadline is checked only after a failed try, so even a wait of zero tries once.
        if (Clock::now() >= deadline)
            throw LibraryBusy();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool sameFile(int fd, const std::string &path)
{
    struct stat held
    {
    }, named {};
    if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0)
        return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

} // namespace

std::chrono::milliseconds lockWait()
{
    return std::chrono::milliseconds(lockWaitMs.load(std::memory_order_relaxed));
}

void setLockWait(std::chrono::milliseconds wait)
{
    lockWaitMs.store(static_cast<int>(wait.count()), std::memory_order_relaxed);
}

int openLocked(const std::string &path, int flags, bool exclusive, int mode)
{
    const auto deadline = Clock::now() + lockWait();
    for (;;) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
        if (fd < 0)
            return -1;
        try {
            lockUntil(fd, exclusive, path, deadline);
        } catch (const StoreError &) {
            ::close(fd);
            throw;
        }
        if (sameFile(fd, path))
            return fd;
        ::close(fd);
    }
}

void lockDescriptor(int fd, bool exclusive, const std::string &path)
{
    lockUntil(fd, exclusive, path, Clock::now() + lockWait());
}

} // namespace kestrane
