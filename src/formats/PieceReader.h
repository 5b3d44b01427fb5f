#pragma once
// Many small reads of one file at a time. A load takes 400 bytes out of every 12400 of a
// library; a system call per read costs more than copying the whole file would, so where
// the kernel offers io_uring a batch of reads is handed over in one call. Where it does
// not (an old kernel, a sandbox that forbids it), pieces that lie close together are read
// in one pread of the stretch that holds them.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct io_uring;

namespace kestrane {

// length bytes of the file at offset, read into buffer.
struct FilePiece
{
    long long offset = 0;
    char *buffer = nullptr;
    size_t length = 0;
};

class PieceReader
{
public:
    enum class Batching { Ring, Stretches };

    // A Ring reader sets its ring up at its first read of many pieces, and reads stretches
    // when the kernel offers none.
    explicit PieceReader(Batching batching = Batching::Ring);
    ~PieceReader();
    PieceReader(const PieceReader &) = delete;
    PieceReader &operator=(const PieceReader &) = delete;

    // Reads every piece whole; bytes beyond the end of the file read as zero. Throws
    // StoreError naming path.
    void read(int fd, std::span<FilePiece> pieces, const std::string &path);

private:
    // Reads pieces through the ring; returns how many it read whole before the ring
    // failed (the ring is then gone). Pieces the ring read short are read again alone.
    size_t readThroughRing(int fd, std::span<FilePiece> pieces, const std::string &path);
    // Reads pieces a stretch of the file at a time.
    void readStretches(int fd, std::span<FilePiece> pieces, const std::string &path);
    void closeRing();

    bool ringWanted_;
    std::unique_ptr<io_uring> ring_;
    std::vector<char> stretch_;
};

} // namespace kestrane
