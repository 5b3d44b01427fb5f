#pragma once
// The deleted notes a library keeps so they can come back: a hidden file in the library's
// folder (LibraryPaths::keptNotesFile), a file of fixed slots (see SlotFile: locked, its writes
// journalled and flushed). A slot holds the time of the deletion (8 bytes, little-endian, UTC
// seconds), an id that never changes (4 bytes, little-endian, never 0), and the note's whole
// 12400-byte record as the library file held it. A slot of zeros is free. At most 100
// notes are kept: a deletion beyond them is written over the oldest. Programs that read
// only the library file never look at it.
#include "formats/LibraryFile.h"
#include "formats/SlotFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kestrane {

inline constexpr int KEPT_NOTES_MOST = 100;
inline constexpr int KEPT_NOTE_LENGTH = 8 + 4 + RECORD_LENGTH;

struct KeptNote
{
    int slot = 0; // where it lies, from 1
    int64_t deletedAt = 0; // UTC seconds
    uint32_t id = 0;
    std::array<char, RECORD_LENGTH> record {};
};

class KeptNotesFile
{
public:
    // Opens the file at path; to read, a missing file holds no notes. Throws StoreError.
    enum class Access { Read, Write };
    KeptNotesFile(const std::string &path, Access access);

    // The notes kept, newest first (by time, then by id). Slots that cannot be a kept note
    // (no id, no time) and a last slot cut short are left out, and counted as unreadable.
    const std::vector<KeptNote> &notes() const { return notes_; }
    int unreadableSlots() const { return unreadable_; }

    // Keeps a record deleted at a time: in a free slot, else a new one up to the most
    // kept, else over the oldest. Returns its id. Pending until close().
    uint32_t keep(int64_t deletedAt, const char *record);
    // Removes a kept note for good, its bytes written over with zeros. False when no kept
    // note has that id.
    bool remove(uint32_t id);
    void removeAll();
    // Makes the writes reach the file, flushed. Throws StoreError.
    void close();

private:
    void readSlots();
    void clearSlot(int slot);

    std::unique_ptr<SlotFile> file_;
    int slotsHeld_ = 0;
    std::vector<KeptNote> notes_;
    int unreadable_ = 0;
};

} // namespace kestrane
