/*
 * Makes blocks on two worker threads and hands them to the caller's write in index order through a
 * ring of four slots. Block i goes to slot i % 4 and is made by maker i % 2. A maker waits until
 * the slot's earlier block has been written, and the writer waits until the slot is marked ready.
 * One mutex and condition variable guard the ready flags, the written count and the stop state,
 * and the first exception from either side ends every wait.
 */
#include "formats/OrderedBlocks.h"

#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kestrane {
namespace {

// Blocks made ahead of the writer: enough that no maker waits on another's block.
constexpr size_t kSlots = 4;
constexpr size_t kMakers = 2;

class BlockRing
{
public:
    BlockRing(size_t blockCount, size_t makers,
              const std::function<void(size_t, std::string &)> &make)
        : blockCount_(blockCount)
        , makers_(makers)
        , make_(make)
    { }

    void makeEvery(size_t first)
    {
        try {
            for (size_t index = first; index < blockCount_; index += makers_) {
                Slot &slot = slots_[index % kSlots];
                // Slot index % 4 last held block index - 4, which must be written first. With
                // written_ at 0, block 4 waits until block 0 has been taken.
                if (!waitFor([&] { return index < written_ + kSlots; }))
                    return;
                // The slot is filled without the lock, because the writer leaves this slot alone
                // until ready is set.
                slot.bytes.clear();
                make_(index, slot.bytes);
                const std::lock_guard lock(mutex_);
                slot.ready = true;
                changed_.notify_all();
            }
        } catch (...) {
            stop(std::current_exception());
        }
    }

    // Writes the blocks in order as they are made; false once the work was stopped.
    void writeEvery(const std::function<void(std::string_view)> &write)
    {
        for (size_t index = 0; index < blockCount_; ++index) {
            Slot &slot = slots_[index % kSlots];
            if (!waitFor([&] { return slot.ready; }))
                return;
            // The block is written outside the lock, so the makers can go on with other slots
            // meanwhile.
            write(slot.bytes);
            const std::lock_guard lock(mutex_);
            slot.ready = false;
            ++written_;
            changed_.notify_all();
        }
    }

    void stop(std::exception_ptr failure)
    {
        const std::lock_guard lock(mutex_);
        // Only the first failure is kept; stop(nullptr) ends the work without recording one.
        if (!failure_)
            failure_ = failure;
        stopped_ = true;
        changed_.notify_all();
    }

    std::exception_ptr failure() const { return failure_; }

private:
    struct Slot
    {
        std::string bytes;
        bool ready = false;
    };

    // Waits until done() holds or the work is stopped; false when it was stopped.
    template <typename Done> bool waitFor(Done done)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || done(); });
        return !stopped_;
    }

    const size_t blockCount_;
    const size_t makers_;
    // This is held by reference: the function belongs to writeBlocksInOrder's caller and outlives
    // the ring.
    const std::function<void(size_t, std::string &)> &make_;
    std::array<Slot, kSlots> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    size_t written_ = 0;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

} // namespace

void writeBlocksInOrder(size_t blockCount,
                        const std::function<void(size_t index, std::string &block)> &make,
                        const std::function<void(std::string_view block)> &write)
{
    BlockRing ring(blockCount, kMakers, make);
    std::vector<std::thread> makers;
    try {
        for (size_t k = 0; k < kMakers; ++k)
            makers.emplace_back([&ring, k] { ring.makeEvery(k); });
    } catch (const std::system_error &) {
        // No thread to be had: nothing is written yet, so the blocks are made here instead.
        ring.stop(nullptr);
        // The makers already started are joined before make runs here, so no block is made on two
        // threads at once.
        for (std::thread &maker : makers)
            maker.join();
        std::string block;
        for (size_t index = 0; index < blockCount; ++index) {
            block.clear();
            make(index, block);
            write(block);
        }
        return;
    }
    try {
        ring.writeEvery(write);
    } catch (...) {
        // A failing write stops the makers, which wake from their waits and return, so the joins
        // below end.
        ring.stop(std::current_exception());
    }
    for (std::thread &maker : makers)
        maker.join();
    if (ring.failure())
        std::rethrow_exception(ring.failure());
}

} // namespace kestrane
