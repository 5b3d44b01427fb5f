/*
 * Closes a record file descriptor, first flushing a written one to disk, and turns a failed flush
 * or close into a StoreError naming the path.
 */
#include "store/RecordFileIo.h"

#include "store/LibraryFile.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace kestrane {

void closeRecordFile(int fd, bool written, const std::string &path)
{
    if (written && ::fsync(fd) != 0) {
        // Kept before close, which may overwrite errno.
        const int error = errno;
        ::close(fd);
        throw StoreError("cannot write " + path + ": " + std::strerror(error));
    }
    if (::close(fd) != 0)
        throw StoreError("cannot close " + path + ": " + std::strerror(errno));
}

} // namespace kestrane
