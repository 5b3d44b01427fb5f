#include "formats/PieceReader.h"

#include "formats/Durable.h"
#include "formats/StoreError.h"

#include <algorithm>
#include <cerrno>
#include <liburing.h>
#include <vector>

namespace kestrane {
namespace {

constexpr unsigned kRingEntries = 256;
// Fewer reads than this cost less one by one than setting up a ring.
constexpr size_t kPiecesWorthARing = 16;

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
    if (ring_)
        io_uring_queue_exit(ring_.get());
}

void PieceReader::read(int fd, std::span<FilePiece> pieces, const std::string &path)
{
    if (ringWanted_ && !ring_ && pieces.size() >= kPiecesWorthARing) {
        // Made once, at the first read worth it; a ring the kernel refuses is not asked for again.
        ringWanted_ = false;
        auto ring = std::make_unique<io_uring>();
        if (io_uring_queue_init(kRingEntries, ring.get(), 0) == 0)
            ring_ = std::move(ring);
    }
    size_t done = 0;
    while (ring_ && done < pieces.size())
        done += readThroughRing(
            fd, pieces.subspan(done, std::min<size_t>(pieces.size() - done, kRingEntries)), path);
    for (size_t i = done; i < pieces.size(); ++i)
        readOnePiece(fd, pieces[i], path);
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
        if (error == -EINTR || error == -EAGAIN)
            continue;
        if (error < 0)
            failFileStep("cannot read", path, -error);
        const size_t i = size_t(io_uring_cqe_get_data64(cqe));
        readShort[i] = cqe->res < 0 || size_t(cqe->res) != batch[i].length;
        io_uring_cqe_seen(ring_.get(), cqe);
        ++reaped;
    }
    for (size_t i = 0; i < submitted; ++i)
        if (readShort[i])
            readOnePiece(fd, batch[i], path);
    if (ringFailed) {
        // The pieces never handed over are read one by one, as without a ring.
        io_uring_queue_exit(ring_.get());
        ring_.reset();
    }
    return submitted;
}

} // namespace kestrane
