/*
 * Hands out a file in pieces through one buffer: next() first slides the bytes after the last
 * piece to the front, fill() reads until the buffer is full or the file ends, and the piece runs
 * up to and including the last terminator held. A full buffer with no terminator is doubled and
 * filled again; at the end of the file all held bytes go out, then empty views.
 */
#include "exchange/TextPieces.h"

#include "formats/StoreError.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kestrane {

TextPieces::TextPieces(const std::string &path, std::string_view terminator, size_t pieceBytes)
    : path_(path)
    , terminator_(terminator)
    , buffer_(pieceBytes, '\0')
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        failFileStep("cannot open", path, errno);
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

TextPieces::~TextPieces()
{
    ::close(fd_);
}

void TextPieces::fill()
{
    while (held_ < buffer_.size() && !atEnd_) {
        const ssize_t got = ::read(fd_, buffer_.data() + held_, buffer_.size() - held_);
        // A read cut short by a signal is tried again instead of failing.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failFileStep("cannot read", path_, errno);
        atEnd_ = got == 0;
        held_ += size_t(got);
    }
}

std::string_view TextPieces::next()
{
    std::memmove(buffer_.data(), buffer_.data() + handed_, held_ - handed_);
    held_ -= handed_;
    handed_ = 0;
    for (;;) {
        fill();
        if (atEnd_) {
            handed_ = held_;
            return { buffer_.data(), held_ };
        }
        const std::string_view held(buffer_.data(), held_);
        const size_t last = held.rfind(terminator_);
        if (last != std::string_view::npos) {
            handed_ = last + terminator_.size();
            return held.substr(0, handed_);
        }
        buffer_.resize(buffer_.size() * 2);
    }
}

} // namespace kestrane
