#pragma once
// A file of fixed-length record slots: slot n (from 1) starts at byte (n - 1) * length.
// The library file, the category list and the links files are all such files, and all
// get from here what makes them safe to share and to write:
// - an advisory lock for the object's life, shared to read, exclusive to write;
// - writes that stay pending until close(), which makes them all reach the file or none
//   (through the redo journal of Journal.h); a file destroyed without close() is unchanged;
// - a write that a killed writer left in its journal is finished by the next writer, and
//   seen (without writing anything) by a reader.
#include "formats/Journal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>

namespace kestrane {

class PieceReader;

// What the file is on disk: changes whenever another program writes or replaces it.
struct FileIdentity
{
    uint64_t device = 0;
    uint64_t inode = 0;
    long long size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileIdentity &) const = default;
};

class SlotFile
{
public:
    enum class Mode {
        ReadOnly, // shared lock; never writes or creates anything
        ReadWrite, // exclusive lock; the file must exist
        OpenOrCreate, // exclusive lock; a missing file is created; a read-only file opens for
                      // reading, and its writes fail with the reason
    };

    // Whether a symbolic link at the path's last name is followed. Only the library file
    // may be a link (a user may keep a library on another disk); the files inside a
    // library's folder never lead outside it.
    enum class Links { Follow, Refuse };

    // Throws StoreError with the reason when the file cannot be opened (a refused link
    // among them), LibraryBusy when another program holds its lock for longer than
    // lockWait().
    SlotFile(const std::string &path, int slotLength, Mode mode, Links links = Links::Refuse);
    ~SlotFile();
    SlotFile(const SlotFile &) = delete;
    SlotFile &operator=(const SlotFile &) = delete;

    const std::string &path() const { return path_; }
    int slotLength() const { return slotLength_; }
    bool writable() const { return writable_; }
    // Why the file cannot be written ("" when it can).
    const std::string &readOnlyReason() const { return readOnlyReason_; }
    // True when a killed writer's journal is seen through (read-only opens only).
    bool interruptedWrite() const { return !pending_.empty() && !journal_; }
    FileIdentity identity() const;
    // The length the file has with the pending writes.
    long long size() const;
    int descriptor() const { return fd_; }

    // Reads slot n into buffer; bytes beyond the end read as zero.
    void read(int number, char *buffer) const;
    void readSlots(int firstNumber, int count, char *buffer) const;
    // Slots firstNumber.. (count of them, at least one) without their bytes gapStart to
    // gapEnd: what is left of each slot, in order, in buffer. Read as readSlots reads.
    void readSlotsAround(int firstNumber, int count, int gapStart, int gapEnd, char *buffer,
                         PieceReader &reader) const;
    // True when slot n is read from pending writes rather than from the file.
    bool pendingSlot(int number) const { return pending_.count(number) != 0; }
    bool hasPending() const { return !pending_.empty(); }
    // Writes slot n whole, pending until close().
    void write(int number, const char *buffer);
    void writeSlots(int firstNumber, int count, const char *buffer);

    // Makes the pending writes reach the file, all or none, and flushes it. The lock is
    // kept. Throws StoreError; the file is then as it was.
    void commit();
    // commit(), then releases the lock and closes.
    void close();

    // Replaces the file whole with one that fill writes (sequentially, from offset 0)
    // into a new hidden file beside it; the new file is flushed, given this file's mode and
    // renamed over it, and the folder is flushed. Afterwards this object holds the new
    // file, still locked. Used where rewriting costs less than journalling every slot.
    void replaceWhole(const std::function<void(int fd, const std::string &path)> &fill);

private:
    void openFile(Mode mode);
    void recover();
    std::string realPath() const;
    void dropJournal();
    [[noreturn]] void fail(const char *what, int error) const;

    std::string path_;
    int slotLength_;
    Links links_;
    int fd_ = -1;
    bool writable_ = false;
    bool created_ = false;
    std::string readOnlyReason_;
    // Slot number -> offset of its bytes in the journal (ours, or a killed writer's).
    std::map<int, long long> pending_;
    std::unique_ptr<JournalWriter> journal_;
    int seenJournalFd_ = -1;
};

} // namespace kestrane
