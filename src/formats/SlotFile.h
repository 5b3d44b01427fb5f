#pragma once
// A file of fixed-length record slots, as the category list and the links file are:
// slot n (from 1) starts at byte (n - 1) * length. Opened and closed within one operation.
#include <string>

namespace kestrane {

class SlotFile
{
public:
    enum class Mode {
        OpenOrCreate, // a missing file is created empty; a read-only file opens for reading
        ReadOnly,
    };

    // Throws StoreError with the reason when the file cannot be opened.
    SlotFile(const std::string &path, int slotLength, Mode mode);
    ~SlotFile();
    SlotFile(const SlotFile &) = delete;
    SlotFile &operator=(const SlotFile &) = delete;

    // Reads slot n into buffer (slotLength bytes); bytes beyond the end read as zero.
    void read(int number, char *buffer) const;
    // Writes slot n whole.
    void write(int number, const char *buffer);
    // Flushes written slots to disk and closes; throws when either fails.
    void close();

private:
    std::string path_;
    int slotLength_;
    int fd_ = -1;
    bool writable_ = false;
    bool written_ = false;
};

// Closes a record file; when it was written, flushes it to disk first, so that what the
// program has reported as saved survives a crash. Throws StoreError with the reason.
void closeRecordFile(int fd, bool written, const std::string &path);

// Reads count bytes at offset, retrying when interrupted; bytes beyond the end read as
// zero. Throws StoreError naming path.
void readFully(int fd, char *buffer, size_t count, long long offset, const std::string &path);
// Writes count bytes at offset, retrying when interrupted. Throws StoreError naming path.
void writeFully(int fd, const char *buffer, size_t count, long long offset,
                const std::string &path);

// The StoreError for a failed step ("cannot write", ...) on path with errno error.
[[noreturn]] void failFileStep(const char *what, const std::string &path, int error);

} // namespace kestrane
