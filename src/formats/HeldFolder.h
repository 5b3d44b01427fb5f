#pragma once
// A folder inside a library's folder, opened without following a symbolic link and held
// open while it is used: what is reached through it stays inside the library even when a
// link is put in the folder's place after it was opened.
#include <string>

namespace kestrane {

class HeldFolder
{
public:
    enum class State {
        Open,
        Missing,
        Link, // a symbolic link, which is never followed
        Unusable, // not a folder, or it cannot be read
    };

    // Opens folder (ending with "/" or not); the folders above it are followed as usual,
    // since a library's own folder may be a link to another disk.
    explicit HeldFolder(const std::string &folder);
    ~HeldFolder();
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;

    State state() const { return state_; }
    bool isOpen() const { return state_ == State::Open; }
    int descriptor() const { return fd_; }
    // A path of name in the held folder that goes through its descriptor, so it names a
    // file of this folder whatever is put at the folder's own path later.
    std::string pathOf(const std::string &name) const;
    // True when name in the folder is a symbolic link.
    bool isLink(const std::string &name) const;
    // True when name in the folder is a file or a symbolic link (which is not followed).
    bool holds(const std::string &name) const;

private:
    int fd_ = -1;
    State state_ = State::Missing;
};

} // namespace kestrane
