#pragma once
// What a library file was when its table was loaded, and the check every write by record
// number makes first: another program may have written the file since, and a record number
// taken from the old load may now name another note.
#include "formats/LibraryFile.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

namespace kestrane {

struct LibrarySnapshot
{
    FileIdentity identity;
    int16_t headerCount = 0;
    // At n - 1, the hash of slot n as loaded: the header's whole bytes, and every note's
    // bytes but its body (the load does not read the bodies).
    std::vector<uint64_t> slotHashes;
    // The hash of a note's whole slot, for the notes whose body was read since the load: a
    // write over a shown note compares the bytes that were shown.
    std::map<int, uint64_t> wholeHashes;

    bool empty() const { return slotHashes.empty(); }
};

uint64_t hashSlot(const char *slot);
// The hash a load keeps of slot n: the whole header, a note without its body.
uint64_t loadedHash(const char *slot, int n);
// The same hash of a note (n >= 2) from its fields as readNoteFields gives them.
uint64_t loadedHashOfFields(const char *fields);

// True when slot n's bytes are those the snapshot saw (as far as it saw them).
bool slotMatches(const LibrarySnapshot &snapshot, const char *slot, int n);

// The identity and header of a file, with the hashes still to be added slot by slot.
LibrarySnapshot startSnapshot(const LibraryFile &file);

// True when the file is still what the snapshot describes: the same file, size,
// modification time and header count, and each of the records holds the bytes it held.
// The bytes are compared too because two writes within one clock tick leave the same time.
bool fileMatches(const LibraryFile &file, const LibrarySnapshot &snapshot,
                 std::initializer_list<int> records);

// After our own write: the snapshot takes the file's new identity and header and the new
// bytes of the records written.
void recordOwnWrite(LibrarySnapshot &snapshot, const LibraryFile &file,
                    std::initializer_list<int> records);

// Where record n of the load `before` is in the load `after` of file: the record nearest n
// that holds the same bytes; 0 when no record does (the note was changed or removed).
int relocateRecord(const LibrarySnapshot &before, const LibrarySnapshot &after,
                   const LibraryFile &file, int n);

} // namespace kestrane
