#include "formats/PieceReader.h"

#include "formats/Durable.h"
#include "formats/StoreError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <liburing.h>

namespace kestrane {
namespace {

// Room for a batch of 256 notes' fields (257 pieces) in one hand-over.
constexpr unsigned kRingEntries = 512;
// Fewer reads than this cost less without a ring than setting one up.
constexpr size_t kPiecesWorthARing = 16;
// Without a ring, pieces within a stretch this long are read together: copying the bytes
// between them costs less than a system call each.
constexpr long long kStretchLength = 256 * 1024;

void readOnePiece(int fd, const FilePiece &piece, const std::string &path)
{
    readFully(fd, piece.buffer, piece.length, piece.offset, path);
}

} // namespace

PieceReader::PieceReader(Batching batching)
    : ringWanted_(batching == Batching::Ring)
{ }

PieceReader::~PieceReader()
{
    closeRing();
}

void PieceReader::closeRing()
{
    if (ring_)
        io_uring_queue_exit(ring_.get());
    ring_.reset();
}

void PieceReader::read(int fd, std::span<FilePiece> pieces, const std::string &path)
{
    if (ringWanted_ && pieces.size() >= kPiecesWorthARing) {
        // Made once, at the first read worth it; a ring the kernel refuses is not asked
        // for again.
        ringWanted_ = false;
        auto ring = std::make_unique<io_uring>();
        if (io_uring_queue_init(kRingEntries, ring.get(), 0) == 0)
            ring_ = std::move(ring);
    }
    size_t done = 0;
    while (ring_ && done < pieces.size())
        done += readThroughRing(
            fd, pieces.subspan(done, std::min<size_t>(pieces.size() - done, kRingEntries)), path);
    readStretches(fd, pieces.subspan(done), path);
}

size_t PieceReader::readThroughRing(int fd, std::span<FilePiece> batch, const std::string &path)
{
    for (size_t i = 0; i < batch.size(); ++i) {
        // Never null: the ring has room for a whole batch and is empty between batches.
        io_uring_sqe *sqe = io_uring_get_sqe(ring_.get());
        io_uring_prep_read(sqe, fd, batch[i].buffer, unsigned(batch[i].length),
                           uint64_t(batch[i].offset));
        io_uring_sqe_set_data64(sqe, i);
    }
    size_t submitted = 0;
    bool ringFailed = false;
    while (submitted < batch.size() && !ringFailed) {
        const int n = io_uring_submit(ring_.get());
        if (n > 0)
            submitted += size_t(n);
        else if (n != -EINTR)
            ringFailed = true;
    }
    // Every read handed over is waited for before its buffer can be touched again.
    std::vector<bool> readShort(batch.size(), false);
    for (size_t reaped = 0; reaped < submitted;) {
        io_uring_cqe *cqe = nullptr;
        const int error = io_uring_wait_cqe(ring_.get(), &cqe);
        if (error == -EINTR || error == -EAGAIN || error == -ETIME)
            continue;
        // A ring that cannot report its reads any more leaves them writing into buffers
        // about to be freed: nothing safe is left to do.
        if (error < 0)
            std::terminate();
        const size_t i = size_t(io_uring_cqe_get_data64(cqe));
        readShort[i] = cqe->res < 0 || size_t(cqe->res) != batch[i].length;
        io_uring_cqe_seen(ring_.get(), cqe);
        ++reaped;
    }
    // The pieces never handed over are read without the ring, which is gone before a
    // failing read can throw.
    if (ringFailed)
        closeRing();
    for (size_t i = 0; i < submitted; ++i)
        if (readShort[i])
            readOnePiece(fd, batch[i], path);
    return submitted;
}

void PieceReader::readStretches(int fd, std::span<FilePiece> pieces, const std::string &path)
{
    for (size_t first = 0; first < pieces.size();) {
        const long long start = pieces[first].offset;
        long long end = start + (long long)pieces[first].length;
        size_t next = first + 1;
        while (next < pieces.size() && pieces[next].offset >= start
               && pieces[next].offset + (long long)pieces[next].length - start <= kStretchLength) {
            end = std::max(end, pieces[next].offset + (long long)pieces[next].length);
            ++next;
        }
        if (next == first + 1) {
            readOnePiece(fd, pieces[first], path);
        } else {
            stretch_.resize(size_t(end - start));
            readFully(fd, stretch_.data(), stretch_.size(), start, path);
            for (size_t i = first; i < next; ++i)
                std::memcpy(pieces[i].buffer, stretch_.data() + (pieces[i].offset - start),
                            pieces[i].length);
        }
        first = next;
    }
}

} // namespace kestrane
