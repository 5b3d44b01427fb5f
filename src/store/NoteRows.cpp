#include "store/NoteRows.h"

#include "formats/PieceReader.h"
#include "formats/SideBySide.h"
#include "formats/Text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <string_view>

namespace kestrane {
namespace {

constexpr int kNotesPerRead = 256;
// Below this, starting a thread costs more than it saves.
constexpr int kNotesWorthTwoThreads = 2048;

// A field of a note's fields, by its offset in the slot.
std::span<const char> fieldAt(const char *fields, int slotOffset, int width)
{
    return { fields + fieldsOffset(slotOffset), size_t(width) };
}

// The room the texts of this many notes may take in a store.
size_t textRoomFor(int notes)
{
    return size_t(notes)
        * (RowTextStore::placeFor(TITLE_WIDTH) + RowTextStore::placeFor(CATEGORY_WIDTH)
           + RowTextStore::placeFor(FOLDER_NAME_WIDTH));
}

// Makes the row of a note from its fields, its texts kept in `texts`; `scratch` carries a
// decoded text there without a text of its own per field.
RecordRow rowFrom(RowTextStore &texts, const char *fields, int recordNumber, std::string &scratch)
{
    const auto kept = [&](int slotOffset, int width, FieldKind kind) {
        loadTextInto(scratch, fieldAt(fields, slotOffset, width), kind);
        return texts.keep(scratch);
    };
    RecordRow row;
    row.recordNumber = static_cast<int16_t>(recordNumber);
    row.folderFlag = readInt16(fields + fieldsOffset(OFFSET_FOLDER_FLAG));
    row.title = kept(OFFSET_TITLE, TITLE_WIDTH, FieldKind::Shifted);
    row.category = kept(OFFSET_CATEGORY, CATEGORY_WIDTH, FieldKind::Shifted);
    row.folderName = kept(OFFSET_FOLDER_NAME, FOLDER_NAME_WIDTH, FieldKind::Plain);
    return row;
}

// Reads records first..last a batch at a time into their rows of the sized table, their
// texts into `texts`, and their hashes into the sized snapshot. Two parts of one table
// may be read side by side: each writes only its own rows and hashes.
void readPart(const LibraryFile &file, int first, int last, RecordTable &table, RowTextStore &texts,
              LibrarySnapshot &snapshot, const std::atomic<bool> &stop)
{
    texts.reserve(textRoomFor(last - first + 1));
    PieceReader reader;
    std::string fields;
    std::string scratch;
    for (int batch = first; batch <= last && !stop; batch += kNotesPerRead) {
        const int count = std::min(kNotesPerRead, last - batch + 1);
        fields.resize(size_t(count) * NOTE_FIELDS_LENGTH);
        file.readNoteFields(batch, count, fields.data(), reader);
        for (int k = 0; k < count; ++k) {
            const char *note = fields.data() + size_t(k) * NOTE_FIELDS_LENGTH;
            table[size_t(batch + k - 2)] = rowFrom(texts, note, batch + k, scratch);
            snapshot.slotHashes[size_t(batch + k - 1)] = loadedHashOfFields(note);
        }
    }
}

// Reads the rows of the sized table, the second half of a large library on a thread of its
// own, with its own reader and texts.
void readRows(const LibraryFile &file, int notes, RecordTable &table, LibrarySnapshot &snapshot)
{
    const int last = notes + 1;
    std::atomic<bool> stop = false;
    if (notes < kNotesWorthTwoThreads) {
        readPart(file, 2, last, table, table.texts(), snapshot, stop);
        return;
    }
    const int middle = 2 + notes / 2;
    RowTextStore laterTexts;
    // A failure in either half stops the other.
    const auto half = [&](int first, int lastOfHalf, RowTextStore &texts) {
        try {
            readPart(file, first, lastOfHalf, table, texts, snapshot, stop);
        } catch (...) {
            stop = true;
            throw;
        }
    };
    runSideBySide([&] { half(middle, last, laterTexts); },
                  [&] { half(2, middle - 1, table.texts()); });
    table.adoptTexts(std::move(laterTexts));
}

} // namespace

void readNoteTable(const LibraryFile &file, int notes, RecordTable &table,
                   LibrarySnapshot &snapshot)
{
    table.clear();
    snapshot = startSnapshot(file);
    snapshot.slotHashes.assign(size_t(notes) + 1, 0);
    std::array<char, RECORD_LENGTH> header {};
    file.readSlots(1, 1, header.data());
    snapshot.slotHashes[0] = loadedHash(header.data(), 1);
    table.resize(size_t(notes));
    try {
        readRows(file, notes, table, snapshot);
    } catch (...) {
        // Half-made rows name no record, and the later half's texts are gone with its store.
        table.clear();
        throw;
    }
}

RecordRow noteRow(const NoteRecord &record, int number)
{
    RecordRow row;
    row.recordNumber = static_cast<int16_t>(number);
    row.folderFlag = record.folderFlag;
    row.title = loadText(record.title, FieldKind::Shifted);
    row.category = loadText(record.category, FieldKind::Shifted);
    row.folderName = loadText(record.folderName, FieldKind::Plain);
    return row;
}

RecordTable readNoteRows(const LibraryFile &file, int notes)
{
    RecordTable rows;
    LibrarySnapshot unused;
    readNoteTable(file, notes, rows, unused);
    return rows;
}

} // namespace kestrane
