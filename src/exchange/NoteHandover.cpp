/*
 * Runs the reading and the writing of notes on two threads joined by a bounded queue of batches.
 * The reader copies notes into the batch it fills and queues each full one; the writer takes
 * batches in order and hands back its spent vector, whose strings the reader's next batch reuses.
 * One mutex and one condition variable guard the queue and the ended and stopped flags, and a
 * failure on either side sets stopped so that neither side waits for ever.
 */
#include "exchange/NoteHandover.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace kestrane {
namespace {

// Notes handed over at a time, and batches waiting at most: a few megabytes.
constexpr size_t kBatchNotes = 32;
constexpr size_t kWaitingBatches = 4;

// The reading ends because the writing failed; the writer's failure is the one told.
struct WritingStopped
{
};

class Handover
{
public:
    // The reader's side: false once the writer has stopped.
    bool put(const JsonNote &note)
    {
        // A vector handed back by the writer already holds slots, so the note is copied over an
        // old one and only a fresh vector grows.
        if (filling_.size() == filled_)
            filling_.emplace_back();
        filling_[filled_++] = note;
        return filled_ < kBatchNotes || send();
    }
    void finish()
    {
        send();
        const std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

    // The writer's side: the next batch's notes, into batch (count of them); false at the
    // end or once the work is stopped.
    bool take(std::vector<JsonNote> &batch, size_t &count)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !waiting_.empty() || ended_ || stopped_; });
        // Once stopped, batches still queued are not written.
        if (stopped_ || waiting_.empty())
            return false;
        // The vector just written goes back for reuse; on the first call it is empty. A recycled
        // vector keeps its old slots, so its size can exceed count and only the first count
        // entries are valid.
        recycled_.push_back(std::move(batch));
        batch = std::move(waiting_.front().notes);
        count = waiting_.front().count;
        waiting_.erase(waiting_.begin());
        changed_.notify_all();
        return true;
    }

    void stop()
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

private:
    struct Batch
    {
        std::vector<JsonNote> notes;
        size_t count;
    };

    bool send()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return waiting_.size() < kWaitingBatches || stopped_; });
        if (stopped_)
            return false;
        waiting_.push_back({ std::move(filling_), filled_ });
        filling_.clear();
        if (!recycled_.empty()) {
            filling_ = std::move(recycled_.back());
            recycled_.pop_back();
        }
        filled_ = 0;
        changed_.notify_all();
        return true;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Batch> waiting_;
    std::vector<std::vector<JsonNote>> recycled_; // batches written, their strings reused
    std::vector<JsonNote> filling_;
    size_t filled_ = 0;
    bool ended_ = false;
    bool stopped_ = false;
};

} // namespace

std::vector<std::string>
handOverNotes(const std::function<std::vector<std::string>(
                  const std::function<void(size_t number, const JsonNote &note)> &put)> &read,
              const std::function<void(size_t number, const JsonNote &note)> &write)
{
    Handover handover;
    std::exception_ptr writeFailure;
    const auto writeAll = [&] {
        try {
            std::vector<JsonNote> batch;
            size_t count = 0;
            size_t number = 0;
            while (handover.take(batch, count))
                for (size_t k = 0; k < count; ++k)
                    write(++number, batch[k]);
        } catch (...) {
            // The writer thread stores writeFailure, and the calling thread reads it only after
            // join, which orders the two.
            writeFailure = std::current_exception();
            handover.stop();
        }
    };
    std::thread writer;
    try {
        writer = std::thread(writeAll);
    } catch (const std::system_error &) {
        // Without a second thread, read hands its notes straight to write, which gets the numbers
        // read gives.
        return read(write);
    }
    std::vector<std::string> result;
    std::exception_ptr readFailure;
    try {
        result = read([&](size_t, const JsonNote &note) {
            // put returns false only once the writer has failed. The exception thrown here ends
            // read and is dropped, and the writer's failure is the one thrown below.
            if (!handover.put(note))
                throw WritingStopped {};
        });
        handover.finish();
    } catch (const WritingStopped &) {
    } catch (...) {
        // Stopping wakes the writer and makes take return false, so the join below cannot wait for
        // ever.
        readFailure = std::current_exception();
        handover.stop();
    }
    writer.join();
    if (writeFailure || readFailure)
        std::rethrow_exception(writeFailure ? writeFailure : readFailure);
    return result;
}

} // namespace kestrane
