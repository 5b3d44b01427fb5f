#pragma once
// The redo journal that makes a write of a few records atomic. Before a record file is
// touched, the new slots go into a hidden file beside it (".<name>-journal"), which is
// flushed, sealed with a count and a checksum and flushed again with its folder; only
// then are the slots written into the file, which is flushed, and the journal removed.
// A kill or a power cut before the seal leaves the file untouched (the journal is
// incomplete and ignored); after it, the next writer finishes the write from the journal.
// A redo log (not an undo log) is chosen because the new slots are what we have at hand,
// and because finishing a write needs no copy of the old bytes.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kestrane {

struct JournalEntry
{
    int slot = 0; // slot number from 1
    long long offset = 0; // where the slot's bytes lie in the journal
};

// A journal being written for one target file.
class JournalWriter
{
public:
    JournalWriter(const std::string &targetPath, int slotLength, ino_t targetInode);
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    // Appends one slot; returns where its bytes lie in the journal.
    long long append(int slot, const char *bytes);
    // Writes the count and checksum and flushes the journal and its folder.
    void seal();
    // Removes the journal (after the write reached the target, or to drop it).
    void remove();

    int descriptor() const { return fd_; }
    const std::string &path() const { return path_; }
    const std::vector<JournalEntry> &entries() const { return entries_; }

private:
    std::string path_;
    int slotLength_;
    int fd_ = -1;
    long long end_ = 0;
    unsigned long long checksum_ = 0;
    std::vector<JournalEntry> entries_;
};

// The journal path of a record file.
std::string journalPathOf(const std::string &targetPath);

// The entries of the journal open on fd when it is sealed whole and was made for the
// file with this inode and slot length; nothing otherwise.
std::optional<std::vector<JournalEntry>> readSealedJournal(int fd, const std::string &path,
                                                           int slotLength, ino_t targetInode);

// Writes the journal's slots into the target, in order, and flushes it. Throws StoreError.
void applyJournal(int journalFd, const std::string &journalPath,
                  const std::vector<JournalEntry> &entries, int slotLength, int targetFd,
                  const std::string &targetPath);

} // namespace kestrane
