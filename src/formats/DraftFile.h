#pragma once
// The crash draft of a note: its unsaved title and body, kept in the user's state folder
// while the program runs, so that a crash or a kill does not take them. One small file,
// replaced whole (written beside, flushed, renamed, folder flushed), so a crash while it
// is written leaves the previous draft or the new one, never half of one.
#include <cstdint>
#include <optional>
#include <string>

namespace kestrane {

struct NoteDraft
{
    // The library file, as an absolute path.
    std::string libraryPath;
    // The note's record when the edit began, and a hash of that record's bytes as they were
    // loaded: a record that no longer holds them means the note changed since.
    int record = 0;
    uint64_t recordHash = 0;
    // The note was added and never written: it comes back as a new note.
    bool isNew = false;
    // Texts as the library stores them (the stored form).
    std::string category;
    std::string title;
    std::string body;

    bool operator==(const NoteDraft &) const = default;
};

std::string serializeDraft(const NoteDraft &draft);
// Nothing when the bytes are not a whole draft.
std::optional<NoteDraft> parseDraft(const std::string &bytes);

// Replaces the file at path with the draft, readable by its owner alone. Throws StoreError.
void writeDraftFile(const std::string &path, const NoteDraft &draft);
// The draft at path; nothing when it is missing or not a whole draft.
std::optional<NoteDraft> readDraftFile(const std::string &path);

} // namespace kestrane
