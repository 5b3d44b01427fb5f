/*
 * Opens a folder's parent by its path, following links, then opens the last name relative to it
 * with O_NOFOLLOW, so only the last step refuses a link. When that open fails, a no-follow stat of
 * the name tells a link from a missing or unusable entry. Later lookups go through the held
 * descriptor.
 */
#include "formats/HeldFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrane {
namespace {

struct ParentAndName
{
    std::string parent;
    std::string name;
};

ParentAndName splitFolder(const std::string &folder)
{
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const auto slash = trimmed.rfind('/');
    if (slash == std::string::npos)
        return { ".", trimmed };
    // Example: "/lib/files/" gives parent "/lib/" and name "files"; "files" gives "." and "files".
    return { trimmed.substr(0, slash + 1), trimmed.substr(slash + 1) };
}

bool statInFolder(int fd, const std::string &name, struct stat &st)
{
    return ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

} // namespace

HeldFolder::HeldFolder(const std::string &folder)
{
    const ParentAndName split = splitFolder(folder);
    const int parent = ::open(split.parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) {
        state_ = errno == ENOENT ? State::Missing : State::Unusable;
        return;
    }
    fd_ = ::openat(parent, split.name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // errno is kept before fstatat below can overwrite it.
    const int error = errno;
    struct stat st
    {
    };
    if (fd_ >= 0)
        state_ = State::Open;
    else if (statInFolder(parent, split.name, st) && S_ISLNK(st.st_mode))
        state_ = State::Link;
    else
        state_ = error == ENOENT ? State::Missing : State::Unusable;
    ::close(parent);
}

HeldFolder::~HeldFolder()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::string HeldFolder::pathOf(const std::string &name) const
{
    // On Linux, /proc/self/fd/N names the folder this process holds open, so the path reaches the
    // file through the descriptor.
    return "/proc/self/fd/" + std::to_string(fd_) + "/" + name;
}

bool HeldFolder::isLink(const std::string &name) const
{
    struct stat st
    {
    };
    return isOpen() && statInFolder(fd_, name, st) && S_ISLNK(st.st_mode);
}

bool HeldFolder::holds(const std::string &name) const
{
    struct stat st
    {
    };
    return isOpen() && statInFolder(fd_, name, st) && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode));
}

} // namespace kestrane
