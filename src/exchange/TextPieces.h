#pragma once
// A text file read from its start in pieces that each end right after a terminator (the
// last piece at the file's end), through one buffer reused for every piece: a file of
// hundreds of MB is read in a few MiB of memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrane {

class TextPieces
{
public:
    // Throws StoreError with the reason when the file cannot be opened.
    TextPieces(const std::string &path, std::string_view terminator,
               size_t pieceBytes = size_t(1) << 20);
    ~TextPieces();
    TextPieces(const TextPieces &) = delete;
    TextPieces &operator=(const TextPieces &) = delete;

    // The next piece, or an empty view at the file's end; it stays valid until the next
    // call. A piece longer than the buffer grows it. Throws StoreError when a read fails.
    std::string_view next();

private:
    void fill();

    std::string path_;
    std::string terminator_;
    std::string buffer_;
    int fd_ = -1;
    size_t held_ = 0; // bytes read into the buffer
    size_t handed_ = 0; // of those, the bytes of the piece handed out last
    bool atEnd_ = false;
};

} // namespace kestrane
