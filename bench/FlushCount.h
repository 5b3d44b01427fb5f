#pragma once
// Counts the flushes (fsync, fdatasync) the program makes and the time they take, so a
// benchmark can time a write with its flushes left out. The counting versions of fsync and
// fdatasync are defined in FlushCount.cpp, which a benchmark links in: the program's own
// calls reach them in place of the C library's.
#include <cstdint>

namespace kestrane::bench {

struct Flushes
{
    int64_t count = 0;
    int64_t nanoseconds = 0;
};

// The flushes made so far by any thread of this process.
Flushes flushesSoFar();

} // namespace kestrane::bench
