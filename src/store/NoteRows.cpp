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

void fillRow(RecordRow &row, const char *fields, int recordNumber)
{
    row.recordNumber = static_cast<int16_t>(recordNumber);
    loadTextInto(row.title, fieldAt(fields, OFFSET_TITLE, TITLE_WIDTH), FieldKind::Shifted);
    loadTextInto(row.category, fieldAt(fields, OFFSET_CATEGORY, CATEGORY_WIDTH),
                 FieldKind::Shifted);
    row.folderFlag = readInt16(fields + fieldsOffset(OFFSET_FOLDER_FLAG));
    loadTextInto(row.folderName, fieldAt(fields, OFFSET_FOLDER_NAME, FOLDER_NAME_WIDTH),
                 FieldKind::Plain);
}

// Adds the rows of records first.. (count of them) from their fields to the table, where
// rows the table already holds are reused, and their hashes to the snapshot.
void addRows(RecordTable &table, LibrarySnapshot &snapshot, int first, int count,
             const char *fields)
{
    const size_t end = size_t(first - 2 + count);
    if (table.size() < end)
        table.resize(end);
    for (int k = 0; k < count; ++k) {
        const char *note = fields + size_t(k) * NOTE_FIELDS_LENGTH;
        fillRow(table[size_t(first - 2 + k)], note, first + k);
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
    // reading too; a table loaded before keeps its rows.
    if (table.size() > size_t(notes))
        table.resize(size_t(notes));
    table.reserve(size_t(notes));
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
    const auto addBatch = [&](std::string_view fields) {
        addRows(table, snapshot, firstOf(added), countOf(added), fields.data());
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
