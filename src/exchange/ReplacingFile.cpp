#include "exchange/ReplacingFile.h"

#include "formats/SlotFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrane {
namespace {

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// The mode a file made by the user's programs gets: 0666 less the process's umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReplacingFile::ReplacingFile(const std::string &path)
    : path_(path)
{
    const std::string folder = folderOf(path);
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = (folder == "." ? std::string() : folder) + "." + name + ".XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        failFileStep("cannot create", path, errno);
    hidden_ = pattern;
}

ReplacingFile::~ReplacingFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(hidden_.c_str());
    }
}

void ReplacingFile::write(std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            failFileStep("cannot write", path_, n < 0 ? errno : EIO);
        done += size_t(n);
    }
}

void ReplacingFile::commit()
{
    struct stat replaced
    {
    };
    const mode_t mode
        = ::stat(path_.c_str(), &replaced) == 0 ? replaced.st_mode & 07777 : newFileMode();
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0)
        failFileStep("cannot write", path_, errno);
    if (::close(fd_) != 0) {
        fd_ = -1;
        ::unlink(hidden_.c_str());
        failFileStep("cannot write", path_, errno);
    }
    fd_ = -1;
    if (::rename(hidden_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(hidden_.c_str());
        failFileStep("cannot write", path_, error);
    }
    const int folder = ::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace kestrane
