// A preloaded library that logs every change a process makes to the files of one folder
// (KESTRANE_WATCH) into a log (KESTRANE_WRITE_LOG): opens that create or truncate, writes
// with their bytes, flushes of files and folders, renames, removals, size changes. The
// power-cut replay rebuilds from it every state a crash could leave. copy_file_range is
// refused, so that copies go through the logged writes.
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Looks up the next definition of the symbol after this library (RTLD_NEXT), so each wrapper
// reaches the function it hides rather than calling itself; F is the pointer type the caller casts
// it to.
template <typename F> F real(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

// A single non-recursive mutex guards every wrapper, so records from different threads never
// interleave in the log and paths[] never changes while in use.
std::mutex lock;
int logFd = -1;
std::string watched;
// The path each descriptor was opened with, when it lies in the watched folder, indexed by
// descriptor number; empty means unwatched. Descriptors of 4096 and above are never tracked.
std::string paths[4096];

bool setUp()
{
    // Once the log is open, later calls return at once; while either variable is unset nothing is
    // logged, and each call tries again.
    if (logFd >= 0)
        return true;
    const char *log = std::getenv("KESTRANE_WRITE_LOG");
    const char *watch = std::getenv("KESTRANE_WATCH");
    if (!log || !watch)
        return false;
    watched = watch;
    // Opens the log through the real open, since the wrapped one would re-enter openWith and lock
    // the held mutex a second time; O_APPEND puts every record at the end.
    logFd = real<int (*)(const char *, int, ...)>("open")(log, O_WRONLY | O_CREAT | O_APPEND, 0644);
    return logFd >= 0;
}

void put(const void *bytes, size_t size)
{
    const char *p = static_cast<const char *>(bytes);
    while (size > 0) {
        // Uses the real write, so the log's own bytes are neither logged nor locked again; a
        // failed or zero-byte write aborts the process.
        const ssize_t n = real<ssize_t (*)(int, const void *, size_t)>("write")(logFd, p, size);
        if (n <= 0)
            std::abort();
        p += n;
        size -= size_t(n);
    }
}

void putText(const std::string &text)
{
    // A 4-byte length in native byte order, then the bytes: "abc" takes 7 bytes.
    const uint32_t size = uint32_t(text.size());
    put(&size, 4);
    put(text.data(), size);
}

bool watchedPath(const char *path)
{
    // A path counts when it begins with the watched string, so a relative path or another spelling
    // of the folder is not logged; a null path never reaches strncmp.
    return path && setUp() && std::strncmp(path, watched.c_str(), watched.size()) == 0;
}

bool watchedFd(int fd)
{
    // Only descriptors that opened() filled in pass.
    return fd >= 0 && fd < 4096 && !paths[fd].empty() && setUp();
}

// One record: a kind letter, the path, then numbers and bytes as the kind has them.
void record(char kind, const std::string &path, int64_t a = 0, int64_t b = 0,
            const void *bytes = nullptr, size_t size = 0, const std::string &second = {})
{
    // Fixed layout: kind (1 byte), path, a and b (8 bytes each), bytes, second; with all three
    // texts empty a record is 29 bytes.
    put(&kind, 1);
    putText(path);
    put(&a, 8);
    put(&b, 8);
    putText(std::string(static_cast<const char *>(bytes ? bytes : ""), size));
    putText(second);
}

void opened(int fd, const char *path, int flags)
{
    if (fd < 0 || fd >= 4096)
        return;
    // Cleared first, so a reused descriptor number never keeps an earlier file's path.
    paths[fd].clear();
    if (!watchedPath(path))
        return;
    paths[fd] = path;
    // The inode too: a journal names its library by it.
    struct stat st
    {
    };
    // The flags go in a and the inode in b, 0 when fstat fails.
    record('O', path, flags, ::fstat(fd, &st) == 0 ? int64_t(st.st_ino) : 0);
}

int openWith(const char *name, int dirfd, const char *path, int flags, mode_t mode)
{
    const std::lock_guard<std::mutex> guard(lock);
    int fd;
    // A dirfd of -1 selects the form without a directory argument; for openat the relative path is
    // recorded as given.
    if (dirfd == -1)
        fd = real<int (*)(const char *, int, ...)>(name)(path, flags, mode);
    else
        fd = real<int (*)(int, const char *, int, ...)>(name)(dirfd, path, flags, mode);
    opened(fd, path, flags);
    return fd;
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    // The mode is read only with O_CREAT, since otherwise the caller passed no third argument.
    const mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openWith("open", -1, path, flags, mode);
}

int open64(const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openWith("open64", -1, path, flags, mode);
}

int openat(int dirfd, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openWith("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char *path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & O_CREAT) ? va_arg(args, mode_t) : 0;
    va_end(args);
    return openWith("openat64", dirfd, path, flags, mode);
}

ssize_t pwrite(int fd, const void *bytes, size_t size, off_t offset)
{
    const std::lock_guard<std::mutex> guard(lock);
    const ssize_t n
        = real<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite")(fd, bytes, size, offset);
    // Records only the n bytes that were written, at their offset.
    if (n > 0 && watchedFd(fd))
        record('W', paths[fd], offset, n, bytes, size_t(n));
    return n;
}

ssize_t pwrite64(int fd, const void *bytes, size_t size, off_t offset)
{
    return pwrite(fd, bytes, size, offset);
}

ssize_t write(int fd, const void *bytes, size_t size)
{
    const std::lock_guard<std::mutex> guard(lock);
    // The offset is taken before writing, and only for watched descriptors.
    const off_t at = watchedFd(fd) ? ::lseek(fd, 0, SEEK_CUR) : 0;
    const ssize_t n = real<ssize_t (*)(int, const void *, size_t)>("write")(fd, bytes, size);
    if (n > 0 && watchedFd(fd))
        record('W', paths[fd], at, n, bytes, size_t(n));
    return n;
}

int fsync(int fd)
{
    const std::lock_guard<std::mutex> guard(lock);
    const int result = real<int (*)(int)>("fsync")(fd);
    // Logged as 'S' whether the descriptor is a file or the folder itself; fdatasync below logs
    // the same kind.
    if (result == 0 && watchedFd(fd))
        record('S', paths[fd]);
    return result;
}

int fdatasync(int fd)
{
    return fsync(fd);
}

int ftruncate(int fd, off_t length)
{
    const std::lock_guard<std::mutex> guard(lock);
    const int result = real<int (*)(int, off_t)>("ftruncate")(fd, length);
    // The new length goes in a.
    if (result == 0 && watchedFd(fd))
        record('T', paths[fd], length);
    return result;
}

int ftruncate64(int fd, off_t length)
{
    return ftruncate(fd, length);
}

int posix_fallocate(int fd, off_t offset, off_t length)
{
    const std::lock_guard<std::mutex> guard(lock);
    const int result = real<int (*)(int, off_t, off_t)>("posix_fallocate")(fd, offset, length);
    // Offset in a, length in b.
    if (result == 0 && watchedFd(fd))
        record('A', paths[fd], offset, length);
    return result;
}

int posix_fallocate64(int fd, off_t offset, off_t length)
{
    return posix_fallocate(fd, offset, length);
}

ssize_t copy_file_range(int, off_t *, int, off_t *, size_t, unsigned)
{
    // Refused, so a copy that falls back to read and write passes through the logged write.
    errno = ENOSYS;
    return -1;
}

int rename(const char *from, const char *to)
{
    const std::lock_guard<std::mutex> guard(lock);
    const int result = real<int (*)(const char *, const char *)>("rename")(from, to);
    // Logged when either end is in the folder, with the target as second.
    if (result == 0 && (watchedPath(from) || watchedPath(to)))
        record('R', from, 0, 0, nullptr, 0, to);
    return result;
}

int renameat2(int olddir, const char *from, int newdir, const char *to, unsigned flags)
{
    const std::lock_guard<std::mutex> guard(lock);
    const int result = real<int (*)(int, const char *, int, const char *, unsigned)>("renameat2")(
        olddir, from, newdir, to, flags);
    if (result == 0 && (watchedPath(from) || watchedPath(to)))
        record('R', from, 0, 0, nullptr, 0, to);
    return result;
}

int unlink(const char *path)
{
    const std::lock_guard<std::mutex> guard(lock);
    const int result = real<int (*)(const char *)>("unlink")(path);
    // A removal carries only the path.
    if (result == 0 && watchedPath(path))
        record('U', path);
    return result;
}

int close(int fd)
{
    const std::lock_guard<std::mutex> guard(lock);
    // Cleared before the real close, so a later descriptor reusing the number starts unwatched.
    if (fd >= 0 && fd < 4096)
        paths[fd].clear();
    return real<int (*)(int)>("close")(fd);
}

} // extern "C"
