#include "formats/SlotFile.h"

#include "formats/LibraryFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kestrane {

void failFileStep(const char *what, const std::string &path, int error)
{
    throw StoreError(std::string(what) + " " + path + ": " + std::strerror(error));
}

void readFully(int fd, char *buffer, size_t count, long long offset, const std::string &path)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, buffer + done, count - done, off_t(offset) + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failFileStep("cannot read", path, errno);
        if (n == 0)
            break;
        done += size_t(n);
    }
    std::memset(buffer + done, 0, count - done);
}

void writeFully(int fd, const char *buffer, size_t count, long long offset, const std::string &path)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pwrite(fd, buffer + done, count - done, off_t(offset) + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failFileStep("cannot write", path, n < 0 ? errno : EIO);
        done += size_t(n);
    }
}

void closeRecordFile(int fd, bool written, const std::string &path)
{
    if (written && ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        failFileStep("cannot write", path, error);
    }
    if (::close(fd) != 0)
        failFileStep("cannot close", path, errno);
}

SlotFile::SlotFile(const std::string &path, int slotLength, Mode mode)
    : path_(path)
    , slotLength_(slotLength)
{
    if (mode == Mode::OpenOrCreate) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        writable_ = fd_ >= 0;
        if (fd_ < 0 && (errno == EACCES || errno == EROFS))
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } else {
        fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd_ < 0)
        failFileStep("cannot open", path, errno);
}

SlotFile::~SlotFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void SlotFile::read(int number, char *buffer) const
{
    readFully(fd_, buffer, size_t(slotLength_), (long long)(number - 1) * slotLength_, path_);
}

void SlotFile::write(int number, const char *buffer)
{
    if (!writable_)
        failFileStep("cannot write", path_, EACCES);
    writeFully(fd_, buffer, size_t(slotLength_), (long long)(number - 1) * slotLength_, path_);
    written_ = true;
}

void SlotFile::close()
{
    if (fd_ < 0)
        return;
    const int fd = fd_;
    fd_ = -1;
    closeRecordFile(fd, written_, path_);
}

} // namespace kestrane
