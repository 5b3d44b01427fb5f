#pragma once
// What the store's stress runs check a library against: its notes (title and body) in
// record order, as a model says they must be and as the file holds them.
#include "formats/LibraryFile.h"

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kestrane::stress {

using Notes = std::vector<std::pair<std::string, std::string>>;

inline std::string someText(std::mt19937 &random, size_t length)
{
    static const char *const words[] = { "river", "kestrel", "ledger", "copper", "meadow",
                                         "orbit", "thistle", "quarry", "violet", "pepper" };
    std::string text = "n";
    while (text.size() < length)
        text += std::string(" ") + words[random() % 10];
    text.resize(std::max<size_t>(length, 1));
    text.back() = '.';
    return text;
}

// Writes a library holding the notes, straight through the record format.
inline void writeNotes(const std::string &path, const Notes &notes)
{
    LibraryFile file(path, LibraryFile::Mode::OpenOrCreate);
    file.updateHeaderCount(static_cast<int16_t>(notes.size() + 1));
    for (size_t k = 0; k < notes.size(); ++k) {
        NoteRecord record;
        record.number = static_cast<int16_t>(k + 2);
        storeText(record.title, notes[k].first, FieldKind::Shifted);
        storeText(record.body, notes[k].second, FieldKind::Shifted);
        storeText(record.category, "", FieldKind::Shifted);
        storeText(record.folderName, "", FieldKind::Plain);
        file.writeRecord(int(k) + 2, record);
    }
    file.close();
}

// The notes the file holds, opened as a writer opens it (which finishes a killed write).
// Throws StoreError.
inline Notes readNotes(const std::string &path)
{
    LibraryFile file(path, LibraryFile::Mode::ReadWrite);
    const int count = file.readRecord(1).number;
    Notes notes;
    std::vector<char> slots(size_t(std::max(0, count - 1)) * RECORD_LENGTH);
    if (count > 1)
        file.readSlots(2, count - 1, slots.data());
    for (int k = 0; k + 1 < count; ++k) {
        const char *slot = slots.data() + size_t(k) * RECORD_LENGTH;
        notes.emplace_back(loadText({ slot + OFFSET_TITLE, TITLE_WIDTH }, FieldKind::Shifted),
                           loadText({ slot + OFFSET_BODY, BODY_WIDTH }, FieldKind::Shifted));
    }
    file.close();
    return notes;
}

// Notes of `expected` that `found` does not hold at all (lost), counted once each.
inline int lostNotes(const Notes &expected, const Notes &found)
{
    int lost = 0;
    for (const auto &note : expected)
        if (std::find(found.begin(), found.end(), note) == found.end())
            ++lost;
    return lost;
}

} // namespace kestrane::stress
