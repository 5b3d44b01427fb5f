#pragma once
// Work made in blocks on threads of its own and taken in order on the calling thread: making
// a block (reading and converting notes) and taking the last one overlap.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace kestrane {

// Calls make(index, block) for every index below blockCount, with block empty, spread over
// two threads, and write(block) for each in index order on the calling thread. The first
// exception of any stops the work and is thrown once every thread has ended. Where no thread
// can be started, each block is made and written in turn on the calling thread.
void writeBlocksInOrder(size_t blockCount,
                        const std::function<void(size_t index, std::string &block)> &make,
                        const std::function<void(std::string_view block)> &write);

} // namespace kestrane
