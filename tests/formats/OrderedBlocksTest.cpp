#include "formats/OrderedBlocks.h"

#include <chrono>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

using namespace kestrane;

namespace {

// Each block is its index and a comma; blocks of some indexes take longer to make, so the
// two makers finish out of order.
void makeSlowly(size_t index, std::string &block)
{
    if (index % 3 == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    block = std::to_string(index) + ",";
}

std::string numbersUpTo(size_t count)
{
    std::string out;
    for (size_t k = 0; k < count; ++k)
        out += std::to_string(k) + ",";
    return out;
}

} // namespace

TEST(OrderedBlocks, WritesEveryBlockOnceInIndexOrder)
{
    for (size_t count : { 0, 1, 2, 5, 200 }) {
        std::string written;
        writeBlocksInOrder(count, makeSlowly, [&](std::string_view block) { written += block; });
        EXPECT_EQ(written, numbersUpTo(count)) << count << " blocks";
    }
}

TEST(OrderedBlocks, AFailureInMakingStopsTheWritingBeforeThatBlockIsReached)
{
    std::string written;
    const auto make = [](size_t index, std::string &block) {
        if (index == 37)
            throw std::runtime_error("unreadable");
        makeSlowly(index, block);
    };
    EXPECT_THROW(writeBlocksInOrder(200, make, [&](std::string_view block) { written += block; }),
                 std::runtime_error);
    // The blocks before it are written in order, or fewer of them when the writer heard of
    // the failure first.
    EXPECT_TRUE(numbersUpTo(37).starts_with(written)) << written;
}

TEST(OrderedBlocks, AFailureInWritingEndsTheWork)
{
    size_t writes = 0;
    const auto write = [&](std::string_view) {
        if (++writes == 3)
            throw std::runtime_error("disk full");
    };
    EXPECT_THROW(writeBlocksInOrder(200, makeSlowly, write), std::runtime_error);
    EXPECT_EQ(writes, 3u);
}
