/*
 * File steps that either finish or throw StoreError naming the path: whole reads and writes, file
 * and folder flushes, and hidden sibling names. The copies rest on them: copyFileDurably fills a
 * hidden temporary file, flushes it, renames it into place without replacing and flushes the
 * folder; copyTree walks a folder, replacing each regular file and recording symbolic links
 * instead of following them; copyFolderDurably builds a new destination in a hidden temporary
 * folder and renames it in whole.
 */
#include "formats/Durable.h"

#include "formats/StoreError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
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
        // End of file stops the loop, and the memset below zeroes the part of the buffer left
        // unread.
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
        // A write of zero bytes is reported as EIO rather than retried, since retrying could loop
        // forever.
        if (n <= 0)
            failFileStep("cannot write", path, n < 0 ? errno : EIO);
        done += size_t(n);
    }
}

void syncFile(int fd, const std::string &path)
{
    if (::fsync(fd) != 0)
        failFileStep("cannot write", path, errno);
}

std::string folderOf(const std::string &path)
{
    // Examples: "/a/b" gives "/a", "/x" gives "/", "lib" gives ".".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

void syncFolder(const std::string &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        failFileStep("cannot write", folder, errno);
    const int result = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    // Some file systems cannot flush a folder; their names are as safe as they get.
    if (result != 0 && error != EINVAL && error != EROFS)
        failFileStep("cannot write", folder, error);
}

std::string hiddenSibling(const std::string &path, const char *suffix)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    // Example: "/a/b/lib" with "-journal" gives "/a/b/.lib-journal"; a bare "lib" gives
    // ".lib-journal".
    return folder + "." + path.substr(folder.size()) + suffix;
}

namespace {

void copyInto(int from, int to, const std::string &source, const std::string &temp)
{
    char buffer[1 << 16];
    // The same offset serves the read and the write, so the copy mirrors the source; a read of
    // zero bytes ends it.
    for (long long offset = 0;;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failFileStep("cannot read", source, errno);
        if (n == 0)
            return;
        writeFully(to, buffer, size_t(n), offset, temp);
        offset += n;
    }
}

} // namespace

bool makeFolderDurably(const std::string &path)
{
    std::error_code ec;
    // create_directory returns false for a folder that already exists, which is reported the same
    // as a failure.
    if (!std::filesystem::create_directory(path, ec))
        return false;
    std::string made = path;
    // Trailing slashes go first, else folderOf("/lib/att/") would give "/lib/att" instead of its
    // parent "/lib". When the flush fails the new folder stays, but false is returned.
    while (made.size() > 1 && made.back() == '/')
        made.pop_back();
    try {
        syncFolder(folderOf(made));
    } catch (const StoreError &) {
        return false;
    }
    return true;
}

void renameNoReplace(const std::string &from, const std::string &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return;
    // File systems without the flag (some network and FAT ones) get the check and the
    // rename as two steps.
    if (errno != EINVAL && errno != ENOSYS)
        failFileStep("cannot create", to, errno);
    struct stat st
    {
    };
    if (::lstat(to.c_str(), &st) == 0)
        failFileStep("cannot create", to, EEXIST);
    if (::rename(from.c_str(), to.c_str()) != 0)
        failFileStep("cannot create", to, errno);
}

void copyFileDurably(int from, const std::string &source, const std::string &destination,
                     const std::function<void(int fd, const std::string &path)> &adjust)
{
    const std::string temp = hiddenSibling(destination, "-copy");
    // O_NOFOLLOW refuses a symbolic link planted at the temporary name, and O_TRUNC empties a
    // leftover temporary file.
    const int to = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (to < 0)
        failFileStep("cannot create", destination, errno);
    try {
        copyInto(from, to, source, temp);
        if (adjust)
            adjust(to, destination);
        // adjust changes the copy, fsync puts its bytes on disk, and only then does the name
        // appear; renameNoReplace fails rather than overwrite a file already at destination.
        syncFile(to, destination);
        renameNoReplace(temp, destination);
        syncFolder(folderOf(destination));
    } catch (const StoreError &) {
        ::close(to);
        ::unlink(temp.c_str());
        throw;
    }
    ::close(to);
}

namespace {

// A file of a folder being copied, opened as itself: a link swapped in after the folder
// was listed is refused rather than followed.
void copyEntryDurably(const std::string &source, const std::string &destination)
{
    const int from = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (from < 0)
        failFileStep("cannot open", source, errno);
    try {
        copyFileDurably(from, source, destination, {});
    } catch (const StoreError &) {
        ::close(from);
        throw;
    }
    ::close(from);
}

// A file copied whole over whatever has its name, through a flushed temporary file.
void replaceFileDurably(const std::string &source, const std::string &destination)
{
    // copyFileDurably renames its own temporary file onto temp without replacing, so an old temp
    // is removed first. Example: for "/d/a.txt" the copy is built as "/d/..a.txt-copy-copy",
    // renamed to "/d/.a.txt-copy", then renamed over "/d/a.txt".
    const std::string temp = hiddenSibling(destination, "-copy");
    ::unlink(temp.c_str());
    copyEntryDurably(source, temp);
    if (::rename(temp.c_str(), destination.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        failFileStep("cannot write", destination, error);
    }
}

// Copies from into to; the symbolic links met are left out and named in leftOut, by their
// place below the top folder (`below`).
void copyTree(const std::filesystem::path &from, const std::filesystem::path &to,
              const std::string &below, std::vector<std::string> &leftOut)
{
    std::error_code ec;
    // A folder that already exists is no error for create_directory, so copying into an existing
    // destination goes on.
    std::filesystem::create_directory(to, ec);
    if (ec)
        failFileStep("cannot create", to.string(), ec.value());
    for (const auto &entry : std::filesystem::directory_iterator(from, ec)) {
        const std::string name = entry.path().filename().string();
        const auto target = to / name;
        std::error_code kindError;
        // symlink_status does not follow links, so a link to a folder counts as a link. Other
        // kinds, such as sockets and pipes, and entries whose kind cannot be read match no branch
        // and are skipped without note.
        const auto kind = entry.symlink_status(kindError).type();
        if (kind == std::filesystem::file_type::symlink)
            leftOut.push_back(below + name);
        else if (kind == std::filesystem::file_type::directory)
            copyTree(entry.path(), target, below + name + "/", leftOut);
        else if (kind == std::filesystem::file_type::regular)
            replaceFileDurably(entry.path().string(), target.string());
    }
    if (ec)
        failFileStep("cannot read", from.string(), ec.value());
    // Flushed after all its entries, so the names written in it last.
    syncFolder(to.string());
}

} // namespace

std::vector<std::string> copyFolderDurably(const std::string &source,
                                           const std::string &destination)
{
    std::vector<std::string> leftOut;
    std::error_code ec;
    if (std::filesystem::exists(destination, ec)) {
        copyTree(source, destination, "", leftOut);
        std::sort(leftOut.begin(), leftOut.end());
        return leftOut;
    }
    const std::string temp = hiddenSibling(destination, "-copy");
    // Clears a temporary folder left by an earlier failed copy before building a new one.
    std::filesystem::remove_all(temp, ec);
    try {
        copyTree(source, temp, "", leftOut);
        renameNoReplace(temp, destination);
        syncFolder(folderOf(destination));
    } catch (const StoreError &) {
        std::filesystem::remove_all(temp, ec);
        throw;
    }
    // Directory order is unspecified, so the list is sorted to be stable.
    std::sort(leftOut.begin(), leftOut.end());
    return leftOut;
}

} // namespace kestrane
