/*
 * Loads every slot of the kept-notes file into a list sorted newest first, then serves keep,
 * remove and removeAll from that list while writing each change to its slot through the SlotFile.
 * The list and the count of slots held are the state these methods share: keep picks its id and
 * slot from them, and remove finds a note's slot there by id. Every write stays pending in the
 * SlotFile until close(). A file opened to read that is missing leaves file_ null, which is why
 * close() checks it.
 */
#include "formats/KeptNotesFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

// Reads from the last byte down, so the first byte ends lowest (little-endian); the unsigned
// result is then taken as signed.
int64_t readLittle64(const char *bytes)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return static_cast<int64_t>(value);
}

uint32_t readLittle32(const char *bytes)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Stores the low length bytes of value, lowest first; a length of 4 keeps only the id's 32 bits.
void writeLittle(char *bytes, uint64_t value, int length)
{
    for (int i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Later deletion time first, larger id on a tie, so the list's back is always the oldest note, the
// one keep overwrites.
bool newerFirst(const KeptNote &a, const KeptNote &b)
{
    return a.deletedAt != b.deletedAt ? a.deletedAt > b.deletedAt : a.id > b.id;
}

} // namespace

KeptNotesFile::KeptNotesFile(const std::string &path, Access access)
{
    std::error_code ec;
    // symlink_status counts a dangling link as present, leaving it for SlotFile to refuse; only a
    // path with nothing at it skips opening.
    if (access == Access::Read
        && !std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return;
    file_ = std::make_unique<SlotFile>(path, KEPT_NOTE_LENGTH,
                                       access == Access::Read ? SlotFile::Mode::ReadOnly
                                                              : SlotFile::Mode::OpenOrCreate,
                                       SlotFile::Links::Refuse);
    if (access == Access::Write && !file_->writable())
        throw StoreError("cannot write " + path + ": " + file_->readOnlyReason());
    readSlots();
}

void KeptNotesFile::readSlots()
{
    const long long size = file_->size();
    const long long whole = size / KEPT_NOTE_LENGTH;
    // For example, 3 × 12412 + 5 bytes give 3 whole slots and 1 unreadable tail; slots past the
    // 100th are never read but are added to the unreadable count.
    slotsHeld_ = int(std::min<long long>(whole, KEPT_NOTES_MOST));
    unreadable_ = size % KEPT_NOTE_LENGTH != 0 ? 1 : 0;
    if (whole > KEPT_NOTES_MOST)
        unreadable_ += int(whole - KEPT_NOTES_MOST);
    std::vector<char> slot(KEPT_NOTE_LENGTH);
    for (int n = 1; n <= slotsHeld_; ++n) {
        file_->read(n, slot.data());
        KeptNote note;
        note.slot = n;
        note.deletedAt = readLittle64(slot.data());
        note.id = readLittle32(slot.data() + 8);
        if (note.id == 0 && note.deletedAt == 0)
            continue; // a free slot
        // A slot with a time but no id, or with an id but a time at or below zero, is counted and
        // skipped; since it is not in notes_, keep treats its slot as free.
        if (note.id == 0 || note.deletedAt <= 0) {
            ++unreadable_;
            continue;
        }
        std::memcpy(note.record.data(), slot.data() + 12, RECORD_LENGTH);
        notes_.push_back(note);
    }
    std::sort(notes_.begin(), notes_.end(), newerFirst);
}

uint32_t KeptNotesFile::keep(int64_t deletedAt, const char *record)
{
    // One more than the largest id kept; for example, kept ids 3 and 7 give 8.
    uint32_t id = 1;
    for (const KeptNote &note : notes_)
        id = std::max(id, note.id + 1);
    if (id == 0)
        id = 1; // the ids ran out at the top: start again below every kept one
    // A free slot, one after the last, or the oldest note's.
    int slot = 0;
    // Takes the lowest slot no kept note occupies, which includes zeroed and unreadable slots.
    for (int n = 1; n <= slotsHeld_ && slot == 0; ++n)
        if (std::none_of(notes_.begin(), notes_.end(),
                         [n](const KeptNote &note) { return note.slot == n; }))
            slot = n;
    if (slot == 0 && slotsHeld_ < KEPT_NOTES_MOST)
        slot = ++slotsHeld_;
    // Reached only when all 100 slots hold notes, so notes_ is not empty and its back, the oldest,
    // gives up its slot.
    if (slot == 0) {
        slot = notes_.back().slot;
        notes_.pop_back();
    }
    KeptNote note;
    note.slot = slot;
    note.deletedAt = deletedAt;
    note.id = id;
    std::memcpy(note.record.data(), record, RECORD_LENGTH);
    std::vector<char> bytes(KEPT_NOTE_LENGTH);
    writeLittle(bytes.data(), static_cast<uint64_t>(deletedAt), 8);
    writeLittle(bytes.data() + 8, id, 4);
    std::memcpy(bytes.data() + 12, record, RECORD_LENGTH);
    file_->write(slot, bytes.data());
    // upper_bound with the same ordering keeps notes_ sorted without a full sort.
    notes_.insert(std::upper_bound(notes_.begin(), notes_.end(), note, newerFirst), note);
    return id;
}

void KeptNotesFile::clearSlot(int slot)
{
    const std::vector<char> zeros(KEPT_NOTE_LENGTH, 0);
    file_->write(slot, zeros.data());
}

bool KeptNotesFile::remove(uint32_t id)
{
    const auto found = std::find_if(notes_.begin(), notes_.end(),
                                    [id](const KeptNote &note) { return note.id == id; });
    if (found == notes_.end())
        return false;
    clearSlot(found->slot);
    notes_.erase(found);
    return true;
}

// Zeroes only the slots of notes that were read; slots counted unreadable keep their bytes.
void KeptNotesFile::removeAll()
{
    for (const KeptNote &note : notes_)
        clearSlot(note.slot);
    notes_.clear();
}

void KeptNotesFile::close()
{
    if (file_)
        file_->close();
}

} // namespace kestrane
