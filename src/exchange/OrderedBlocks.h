#pragma once
// Output made in blocks on two threads and written in order on the calling one: making a
// block (reading and converting notes) and writing the last one overlap.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kestrane {

// Calls make(index, block) for every index below blockCount, with block empty, spread over
// two threads, and write(block) for each in index order on the calling thread. The first
// exception of either stops the work and is thrown once both threads have ended.
void writeBlocksInOrder(size_t blockCount,
                        const std::function<void(size_t index, std::string &block)> &make,
                        const std::function<void(std::string_view block)> &write);

} // namespace kestrane
