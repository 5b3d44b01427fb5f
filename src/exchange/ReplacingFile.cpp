#include "exchange/ReplacingFile.h"

#include "formats/Durable.h"
#include "formats/StoreError.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrane {
namespace {

// How much written data waits before it is handed to the disk.
constexpr long long kWriteBehindBytes = 32LL << 20;

// The mode a file made by the user's programs gets: 0666 less the process's umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

ReplacingFile::ReplacingFile(const std::string &path, Existing existing)
    : path_(path)
    , existing_(existing)
{
    // A file without a name until commit: a write that is killed leaves nothing behind, not
    // a hidden file as large as a library.
    fd_ = ::open(folderOf(path).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd_ >= 0)
        return;
    // File systems without such files get a hidden one beside the target.
    std::string pattern = hiddenSibling(path, "-XXXXXX");
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        failFileStep("cannot create", path, errno);
    hidden_ = pattern;
}

ReplacingFile::~ReplacingFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
        if (!hidden_.empty())
            ::unlink(hidden_.c_str());
    }
}

void ReplacingFile::write(std::string_view bytes)
{
    writeFully(fd_, bytes.data(), bytes.size(), written_, path_);
    written_ += (long long)bytes.size();
    if (written_ - writtenBehind_ >= kWriteBehindBytes) {
        // Only starts the writing; commit's flush still waits for it and reports failures.
        ::sync_file_range(fd_, writtenBehind_, written_ - writtenBehind_, SYNC_FILE_RANGE_WRITE);
        writtenBehind_ = written_;
    }
}

void ReplacingFile::overwrite(long long offset, std::string_view bytes)
{
    writeFully(fd_, bytes.data(), bytes.size(), offset, path_);
}

void ReplacingFile::commit()
{
    struct stat replaced
    {
    };
    const bool exists = ::stat(path_.c_str(), &replaced) == 0;
    if (::fchmod(fd_, exists ? replaced.st_mode & 07777 : newFileMode()) != 0)
        failFileStep("cannot write", path_, errno);
    syncFile(fd_, path_);
    if (hidden_.empty() && existing_ == Existing::Refuse) {
        // Linking the unnamed file to the target's name fails where a file has it.
        if (linkUnnamed(path_) != 0)
            failFileStep("cannot create", path_, errno);
    } else {
        if (hidden_.empty())
            nameHidden();
        if (existing_ == Existing::Refuse)
            renameNoReplace(hidden_, path_);
        else if (::rename(hidden_.c_str(), path_.c_str()) != 0)
            failFileStep("cannot write", path_, errno);
    }
    ::close(fd_);
    fd_ = -1;
    syncFolder(folderOf(path_));
}

int ReplacingFile::linkUnnamed(const std::string &name) const
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
}

void ReplacingFile::nameHidden()
{
    const std::string stem = "-" + std::to_string(::getpid()) + "-";
    for (int attempt = 1;; ++attempt) {
        const std::string name = hiddenSibling(path_, (stem + std::to_string(attempt)).c_str());
        if (linkUnnamed(name) == 0) {
            hidden_ = name;
            return;
        }
        if (errno != EEXIST || attempt == 100)
            failFileStep("cannot write", path_, errno);
    }
}

} // namespace kestrane
