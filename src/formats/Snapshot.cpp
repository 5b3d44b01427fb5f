/*
 * Keeps hashes of a library file's slots as loaded, so that a write by record number can first
 * confirm that the file still holds those bytes. startSnapshot takes the file's identity and
 * header count. recordOwnWrite refreshes both, and the written slots' hashes, after a write of our
 * own. fileMatches compares identity and header count, then each listed slot against its loaded
 * hash and, where one is kept, its whole-slot hash. relocateRecord searches a later load outward
 * from n for a slot with the same loaded hash.
 */
#include "formats/Snapshot.h"

#include "formats/Hash.h"

#include <array>
#include <cstdlib>

namespace kestrane {
namespace {

// Reads slot n from the file into a zeroed buffer on each call; nothing is cached.
std::array<char, RECORD_LENGTH> currentSlot(const LibraryFile &file, int n)
{
    std::array<char, RECORD_LENGTH> slot {};
    file.readSlots(n, 1, slot.data());
    return slot;
}

int16_t headerCountOf(const LibraryFile &file)
{
    std::array<char, RECORD_LENGTH> slot {};
    // Slot 1 is the header; its count is read from the file each time, so a change made by another
    // program shows.
    file.readSlots(1, 1, slot.data());
    return readInt16(slot.data() + OFFSET_NUMBER);
}

} // namespace

uint64_t hashSlot(const char *slot)
{
    return hashBytes(slot, RECORD_LENGTH);
}

uint64_t loadedHash(const char *slot, int n)
{
    // A note's hash skips the bytes from OFFSET_BODY to OFFSET_CATEGORY, which the load does not
    // read, and passes the first part's hash as the third argument when hashing the rest.
    if (n == 1)
        return hashSlot(slot);
    return hashBytes(slot + OFFSET_CATEGORY, RECORD_LENGTH - OFFSET_CATEGORY,
                     hashBytes(slot, OFFSET_BODY));
}

uint64_t loadedHashOfFields(const char *fields)
{
    // The fields lack the body, so what follows it starts at OFFSET_BODY rather than
    // OFFSET_CATEGORY; the two parts are chained as in loadedHash.
    return hashBytes(fields + OFFSET_BODY, NOTE_FIELDS_LENGTH - OFFSET_BODY,
                     hashBytes(fields, OFFSET_BODY));
}

bool slotMatches(const LibrarySnapshot &snapshot, const char *slot, int n)
{
    // A record the load did not read (a new note's) has no bytes to compare.
    if (n < 1 || size_t(n) > snapshot.slotHashes.size())
        return true;
    // The loaded hash is checked first; the whole slot is compared only for a note whose body was
    // shown.
    if (loadedHash(slot, n) != snapshot.slotHashes[size_t(n - 1)])
        return false;
    const auto whole = snapshot.wholeHashes.find(n);
    return whole == snapshot.wholeHashes.end() || hashSlot(slot) == whole->second;
}

LibrarySnapshot startSnapshot(const LibraryFile &file)
{
    LibrarySnapshot snapshot;
    snapshot.identity = file.identity();
    snapshot.headerCount = headerCountOf(file);
    return snapshot;
}

bool fileMatches(const LibraryFile &file, const LibrarySnapshot &snapshot,
                 std::initializer_list<int> records)
{
    // A changed identity or header count fails before any slot is read.
    if (file.identity() != snapshot.identity || headerCountOf(file) != snapshot.headerCount)
        return false;
    for (int n : records) {
        // Records past the snapshot's end are skipped: with 5 hashes and records {3, 7}, only slot
        // 3 is read.
        if (n >= 1 && size_t(n) <= snapshot.slotHashes.size()
            && !slotMatches(snapshot, currentSlot(file, n).data(), n))
            return false;
    }
    return true;
}

void recordOwnWrite(LibrarySnapshot &snapshot, const LibraryFile &file,
                    std::initializer_list<int> records)
{
    snapshot.identity = file.identity();
    snapshot.headerCount = headerCountOf(file);
    for (int n : records) {
        if (n < 1)
            continue;
        if (size_t(n) > snapshot.slotHashes.size())
            snapshot.slotHashes.resize(size_t(n), 0);
        const auto slot = currentSlot(file, n);
        snapshot.slotHashes[size_t(n - 1)] = loadedHash(slot.data(), n);
        // The written slot's whole hash is kept even if its body was never shown, so a later check
        // compares every byte.
        snapshot.wholeHashes[n] = hashSlot(slot.data());
    }
}

int relocateRecord(const LibrarySnapshot &before, const LibrarySnapshot &after,
                   const LibraryFile &file, int n)
{
    // The header (n = 1) is never relocated, and a record the earlier load did not hold gives 0.
    if (n < 2 || size_t(n) > before.slotHashes.size())
        return 0;
    const uint64_t wanted = before.slotHashes[size_t(n - 1)];
    // The body counts too when the note was shown: its bytes are read where the rest matches.
    const auto whole = before.wholeHashes.find(n);
    const int last = int(after.slotHashes.size());
    // The lower candidate is tried first, so ties go to the earlier record: for n = 5 and last = 8
    // the order is 5, 5, 4, 6, 3, 7, 2, 8.
    for (int distance = 0; distance <= std::max(n, last); ++distance) {
        for (int candidate : { n - distance, n + distance }) {
            if (candidate >= 2 && candidate <= last
                && after.slotHashes[size_t(candidate - 1)] == wanted
                && (whole == before.wholeHashes.end()
                    || hashSlot(currentSlot(file, candidate).data()) == whole->second))
                return candidate;
        }
    }
    return 0;
}

} // namespace kestrane
