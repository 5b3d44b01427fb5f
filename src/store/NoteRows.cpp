#include "store/NoteRows.h"

#include "formats/PieceReader.h"
#include "formats/Text.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace kestrane {
namespace {

constexpr int kNotesPerRead = 256;
// Below this, starting a thread costs more than it saves.
constexpr int kNotesWorthAReader = 2048;
// Batches read ahead of the rows made; enough that neither thread waits on the other for
// long, few enough to stay in the processor's cache.
constexpr int kBatchesAhead = 4;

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

// The batches of a table read on a thread of its own, kBatchesAhead at most ahead of the
// rows made of them on the calling thread. Reading a note's fields and making its row
// (fresh memory, slow to touch the first time) cost about the same, so the two overlap.
class BatchesAhead
{
public:
    BatchesAhead(const LibraryFile &file, int first, int last)
        : file_(file)
        , first_(first)
        , last_(last)
        , batches_((last - first + kNotesPerRead) / kNotesPerRead)
    {
        for (auto &buffer : buffers_)
            buffer.resize(size_t(kNotesPerRead) * NOTE_FIELDS_LENGTH);
        reader_ = std::thread([this] { readAll(); });
    }

    ~BatchesAhead()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        reader_.join();
    }

    int batches() const { return batches_; }
    int firstOf(int batch) const { return first_ + batch * kNotesPerRead; }
    int countOf(int batch) const { return std::min(kNotesPerRead, last_ - firstOf(batch) + 1); }

    // The fields of batch b once read; throws what the reading threw.
    const char *waitFor(int batch)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return failed_ || read_ > batch; });
        if (failed_)
            std::rethrow_exception(failed_);
        return buffers_[size_t(batch % kBatchesAhead)].data();
    }

    // Batch b's buffer may take another batch.
    void done(int batch)
    {
        {
            const std::lock_guard lock(mutex_);
            used_ = batch + 1;
        }
        changed_.notify_all();
    }

private:
    void readAll()
    {
        try {
            PieceReader reader;
            for (int b = 0; b < batches_; ++b) {
                {
                    std::unique_lock lock(mutex_);
                    changed_.wait(lock, [&] { return stopped_ || b - used_ < kBatchesAhead; });
                    if (stopped_)
                        return;
                }
                file_.readNoteFields(firstOf(b), countOf(b),
                                     buffers_[size_t(b % kBatchesAhead)].data(), reader);
                {
                    const std::lock_guard lock(mutex_);
                    read_ = b + 1;
                }
                changed_.notify_all();
            }
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failed_ = std::current_exception();
        }
        changed_.notify_all();
    }

    const LibraryFile &file_;
    const int first_;
    const int last_;
    const int batches_;
    std::array<std::vector<char>, kBatchesAhead> buffers_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int read_ = 0; // batches read
    int used_ = 0; // batches whose rows are made
    bool stopped_ = false;
    std::exception_ptr failed_;
    std::thread reader_;
};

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
    if (notes >= kNotesWorthAReader) {
        std::optional<BatchesAhead> batches;
        try {
            batches.emplace(file, 2, last);
        } catch (const std::system_error &) {
            // No thread to be had: the notes are read here instead.
        }
        if (batches) {
            for (int b = 0; b < batches->batches(); ++b) {
                addRows(table, snapshot, batches->firstOf(b), batches->countOf(b),
                        batches->waitFor(b));
                batches->done(b);
            }
            return;
        }
    }
    PieceReader reader;
    std::vector<char> fields(size_t(kNotesPerRead) * NOTE_FIELDS_LENGTH);
    for (int first = 2; first <= last; first += kNotesPerRead) {
        const int count = std::min(kNotesPerRead, last - first + 1);
        file.readNoteFields(first, count, fields.data(), reader);
        addRows(table, snapshot, first, count, fields.data());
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
