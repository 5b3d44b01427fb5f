#include "store/NoteRows.h"

#include "formats/OrderedBlocks.h"
#include "formats/PieceReader.h"
#include "formats/Text.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace kestrane {
namespace {

constexpr int kNotesPerRead = 256;
// Below this, starting a thread costs more than it saves.
constexpr int kNotesWorthAReader = 2048;

// A field of a note's fields, by its offset in the slot.
std::span<const char> fieldAt(const char *fields, int slotOffset, int width)
{
    return { fields + fieldsOffset(slotOffset), size_t(width) };
}

// Makes the row of a note from its fields, its texts kept in the table's store; `scratch`
// carries a decoded text there without a text of its own per field.
RecordRow rowFrom(RecordTable &table, const char *fields, int recordNumber, std::string &scratch)
{
    const auto kept = [&](int slotOffset, int width, FieldKind kind) {
        loadTextInto(scratch, fieldAt(fields, slotOffset, width), kind);
        return table.keep(scratch);
    };
    RecordRow row;
    row.recordNumber = static_cast<int16_t>(recordNumber);
    row.folderFlag = readInt16(fields + fieldsOffset(OFFSET_FOLDER_FLAG));
    row.title = kept(OFFSET_TITLE, TITLE_WIDTH, FieldKind::Shifted);
    row.category = kept(OFFSET_CATEGORY, CATEGORY_WIDTH, FieldKind::Shifted);
    row.folderName = kept(OFFSET_FOLDER_NAME, FOLDER_NAME_WIDTH, FieldKind::Plain);
    return row;
}

// Adds the rows of records first.. (count of them) from their fields to the table, and
// their hashes to the snapshot.
void addRows(RecordTable &table, LibrarySnapshot &snapshot, int first, int count,
             const char *fields, std::string &scratch)
{
    for (int k = 0; k < count; ++k) {
        const char *note = fields + size_t(k) * NOTE_FIELDS_LENGTH;
        table.push_back(rowFrom(table, note, first + k, scratch));
        snapshot.slotHashes[size_t(first + k - 1)] = loadedHashOfFields(note);
    }
}

} // namespace

void readNoteTable(const LibraryFile &file, int notes, RecordTable &table,
                   LibrarySnapshot &snapshot)
{
    snapshot = startSnapshot(file);
    snapshot.slotHashes.assign(size_t(notes) + 1, 0);
    std::array<char, RECORD_LENGTH> header {};
    file.readSlots(1, 1, header.data());
    snapshot.slotHashes[0] = loadedHash(header.data(), 1);
    // Rows are added a batch at a time, so that touching their fresh memory overlaps the
    // reading too.
    table.clear();
    table.reserve(size_t(notes));
    table.reserveTexts(size_t(notes)
                       * (RowTextStore::placeFor(TITLE_WIDTH) + RowTextStore::placeFor(CATEGORY_WIDTH)
                          + RowTextStore::placeFor(FOLDER_NAME_WIDTH)));
    const int last = notes + 1;
    const size_t batches = size_t(notes + kNotesPerRead - 1) / kNotesPerRead;
    const auto firstOf = [](size_t batch) { return 2 + int(batch) * kNotesPerRead; };
    const auto countOf
        = [&](size_t batch) { return std::min(kNotesPerRead, last - firstOf(batch) + 1); };
    PieceReader reader;
    const auto readBatch = [&](size_t batch, std::string &fields) {
        fields.resize(size_t(countOf(batch)) * NOTE_FIELDS_LENGTH);
        file.readNoteFields(firstOf(batch), countOf(batch), fields.data(), reader);
    };
    size_t added = 0;
    std::string scratch;
    const auto addBatch = [&](std::string_view fields) {
        addRows(table, snapshot, firstOf(added), countOf(added), fields.data(), scratch);
        ++added;
    };
    if (notes >= kNotesWorthAReader) {
        // One reader, so that its PieceReader is only ever used on one thread.
        writeBlocksInOrder(batches, readBatch, addBatch, 1);
        return;
    }
    std::string fields;
    for (size_t batch = 0; batch < batches; ++batch) {
        readBatch(batch, fields);
        addBatch(fields);
    }
}

RecordTable readNoteRows(const LibraryFile &file, int notes)
{
    RecordTable rows;
    LibrarySnapshot unused;
    readNoteTable(file, notes, rows, unused);
    return rows;
}

} // namespace kestrane
