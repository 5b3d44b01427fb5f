/*
 * Defines fsync and fdatasync to make the flush system call directly, adding each call's monotonic
 * duration and count to process-wide atomic totals that flushesSoFar reads.
 */
#include "FlushCount.h"

#include <atomic>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::atomic<int64_t> flushCount { 0 };
std::atomic<int64_t> flushNanoseconds { 0 };

int64_t now()
{
    timespec t {};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

int counted(long call, int fd)
{
    const int64_t start = now();
    // Going through syscall rather than the C library's wrappers keeps these definitions from
    // calling themselves.
    const int result = int(::syscall(call, fd));
    flushNanoseconds += now() - start;
    ++flushCount;
    return result;
}

} // namespace

extern "C" int fsync(int fd)
{
    return counted(SYS_fsync, fd);
}

extern "C" int fdatasync(int fd)
{
    return counted(SYS_fdatasync, fd);
}

namespace kestrane::bench {

Flushes flushesSoFar()
{
    return { flushCount.load(), flushNanoseconds.load() };
}

} // namespace kestrane::bench
