#pragma once
// The deleted notes a library keeps: each delete keeps the note's record first, and the
// user may list them, bring one back (see exchange/RestoreNote) or remove them for good.
#include "formats/LibraryPaths.h"
#include "state/Notice.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// Keeps the record (its whole slot) of a note about to be deleted, deleted now, and
// flushes it. Throws StoreError; the delete must then not go on.
void keepDeletedRecord(const LibraryPaths &paths, const char *slot);

struct KeptNoteEntry
{
    uint32_t id = 0;
    int64_t deletedAt = 0; // UTC seconds
    std::string title; // Windows-1252
};

struct KeptNotesListing
{
    std::vector<KeptNoteEntry> notes; // newest first
    std::optional<Notice> notice; // the file, or some of it, could not be read
};
KeptNotesListing listKeptNotes(const LibraryPaths &paths);

// A kept note's whole record, or the notice that says why there is none.
struct KeptRecord
{
    std::optional<Notice> failure;
    std::array<char, 12400> record {};
};
KeptRecord keptRecord(const LibraryPaths &paths, uint32_t id);

// Removes one kept note (or, with no id, every one) for good. Returns the failure.
std::optional<Notice> removeKeptNotes(const LibraryPaths &paths, std::optional<uint32_t> id);

// Removes the kept notes' file of a library made afresh over an old one.
void forgetKeptNotes(const LibraryPaths &paths);

} // namespace kestrane
