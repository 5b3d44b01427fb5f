#pragma once
// A file written whole and put in place at once: the bytes go into a file without a name in
// the target's folder (a hidden one beside the target where the file system has no such
// files), which is flushed and then given the target's name. A write that fails, or a
// crash, leaves a file of that name as it was.
#include <string>
#include <string_view>

namespace kestrane {

class ReplacingFile
{
public:
    enum class Existing {
        Replace, // a file of the name is replaced, keeping its mode
        Refuse, // a file of the name makes commit() fail
    };

    // Throws StoreError with the reason when the hidden file cannot be made.
    ReplacingFile(const std::string &path, Existing existing);
    // Drops the file unless commit() put it in place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // Appends bytes. Throws StoreError. What is written is handed to the disk as it grows,
    // so that commit's flush of a large file does not begin from nothing.
    void write(std::string_view bytes);
    // Writes bytes over those written from offset on, as a header counted only at the end.
    // Throws StoreError.
    void overwrite(long long offset, std::string_view bytes);
    // Flushes the file, renames it to the target's name and flushes the folder. Throws
    // StoreError.
    void commit();

private:
    // Gives the unnamed file a name; 0 or -1 with errno, as linkat.
    int linkUnnamed(const std::string &name) const;
    // Gives the unnamed file a hidden name beside the target, to be renamed over it.
    void nameHidden();

    std::string path_;
    Existing existing_;
    std::string hidden_; // the file's hidden name, while it has one
    int fd_ = -1;
    long long written_ = 0;
    long long writtenBehind_ = 0; // bytes already handed to the disk
};

} // namespace kestrane
