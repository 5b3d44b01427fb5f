/*
 * Lays out library records in a reusable block of 256 slots and passes each full block, then the
 * last partial one, to a write callback in file order. The header takes slot 0 of the first block
 * and is written with it. writeImportedLibrary streams the text's notes into a replacing file and
 * commits only when the count matches the header. refillLibrary keeps the open file's header and
 * writes through a descriptor at a running offset.
 */
#include "exchange/ImportWriter.h"

#include "exchange/ReplacingFile.h"
#include "formats/Durable.h"
#include "formats/StoreError.h"

#include <cstring>

namespace kestrane {
namespace {

// Records gathered before they are written: large enough to write at copy speed.
constexpr size_t kBlockSlots = 256;

void fillSlot(char *slot, size_t number, const ImportedNote &note)
{
    // block_ is reused after each flush, so a slot may still hold a record of the block before;
    // zeroing it leaves only this note's fields.
    std::memset(slot, 0, RECORD_LENGTH);
    writeInt16(slot + OFFSET_NUMBER, static_cast<int16_t>(number));
    storeText({ slot + OFFSET_TITLE, TITLE_WIDTH }, note.title, FieldKind::Shifted);
    storeText({ slot + OFFSET_BODY, BODY_WIDTH }, note.body, FieldKind::Shifted);
    storeText({ slot + OFFSET_CATEGORY, CATEGORY_WIDTH }, note.category, FieldKind::Shifted);
    storeText({ slot + OFFSET_FOLDER_NAME, FOLDER_NAME_WIDTH }, note.folderName, FieldKind::Plain);
    // The flag is 1 only when the note names a folder.
    writeInt16(slot + OFFSET_FOLDER_FLAG, note.folderName.empty() ? 0 : 1);
}

} // namespace

SlotWriter::SlotWriter(HeaderRecord header, size_t noteCount, Write write)
    : write_(std::move(write))
    , block_(kBlockSlots * RECORD_LENGTH, '\0')
    , noteCount_(noteCount)
{
    // The header's number is that of the last record: 3 notes give 4, records 2 to 4.
    header.number = static_cast<int16_t>(noteCount + 1);
    serializeRecord(header, block_.data());
    // Slot 0 holds the header, so the first block has room for 255 notes before it is flushed.
    laidOut_ = 1;
}

void SlotWriter::add(std::span<const ImportedNote> notes)
{
    for (const ImportedNote &note : notes) {
        // Checked before anything is laid out, so no record beyond the header's count is ever
        // written.
        if (added_ == noteCount_)
            throw StoreError(TEXT_CHANGED_REASON);
        if (laidOut_ == kBlockSlots)
            flush();
        // Records are numbered from 2, the header being record 1.
        fillSlot(block_.data() + laidOut_ * RECORD_LENGTH, added_ + 2, note);
        ++laidOut_;
        ++added_;
    }
}

size_t SlotWriter::finish()
{
    flush();
    return added_;
}

void SlotWriter::flush()
{
    // Only the records laid out are written. After an exact fill, finish writes an empty span.
    write_({ block_.data(), laidOut_ * RECORD_LENGTH });
    laidOut_ = 0;
}

void writeImportedLibrary(const std::string &path, ExchangeFile &text, bool replaceExisting)
{
    ReplacingFile file(
        path, replaceExisting ? ReplacingFile::Existing::Replace : ReplacingFile::Existing::Refuse);
    SlotWriter slots(HeaderRecord {}, text.lineCount(),
                     [&](std::string_view bytes) { file.write(bytes); });
    text.readNotes([&](std::span<const ImportedNote> notes) { slots.add(notes); });
    // The header counts what the first reading found: a file changed since then would
    // leave a header that does not match its records.
    if (slots.finish() != text.lineCount())
        throw StoreError(TEXT_CHANGED_REASON);
    file.commit();
}

void refillLibrary(LibraryFile &file, const std::vector<ImportedNote> &notes)
{
    // Read before replaceWhole, whose writes start over from offset 0.
    const HeaderRecord header = file.readRecord(1);
    file.replaceWhole([&](int fd, const std::string &path) {
        long long offset = 0;
        SlotWriter slots(header, notes.size(), [&](std::string_view bytes) {
            writeFully(fd, bytes.data(), bytes.size(), offset, path);
            // Each block lands right after the one before, so the records are contiguous from the
            // header on.
            offset += (long long)bytes.size();
        });
        slots.add(notes);
        slots.finish();
    });
}

} // namespace kestrane
