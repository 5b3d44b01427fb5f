#pragma once
// A file written whole and put in place at once: the bytes go into a hidden file beside
// the target, which is flushed and then renamed over it. A write that fails, or a crash,
// leaves a file of that name as it was.
#include <string>
#include <string_view>

namespace kestrane {

class ReplacingFile
{
public:
    // Throws StoreError with the reason when the hidden file cannot be made.
    explicit ReplacingFile(const std::string &path);
    // Removes the hidden file unless commit() put it in place.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    // Appends bytes. Throws StoreError.
    void write(std::string_view bytes);
    // Flushes the file, gives it the mode of the file it replaces (or the usual mode of a
    // new file), renames it over the target and flushes the folder. Throws StoreError.
    void commit();

private:
    std::string path_;
    std::string hidden_;
    int fd_ = -1;
};

} // namespace kestrane
