/*
 * Records the shown note's attachment folder against the app state. After opening the file and
 * checking which note is shown, it writes the flag and name into that record in one commit, raises
 * the header count when the record lies beyond it, tells the snapshot of the write and updates the
 * row. Any failure is told to the user and returns false.
 */
#include "store/NoteFolder.h"

#include "formats/Snapshot.h"
#include "store/LibraryCheck.h"
#include "store/Notes.h"

#include <algorithm>

namespace kestrane {
namespace {

constexpr const char *kFolderNotRecorded
    = "The attachment folder could not be recorded in the note.";

// A linear search by record number; returns null when no row has that number.
RecordRow *rowOfRecord(AppState &s, int record)
{
    const auto found
        = std::find_if(s.recordTable.begin(), s.recordTable.end(),
                       [&](const RecordRow &row) { return row.recordNumber == record; });
    return found == s.recordTable.end() ? nullptr : &*found;
}

} // namespace

bool recordNoteFolder(Context &ctx, const std::string &folderName)
{
    AppState &s = ctx.state;
    const auto file = openForWriting(ctx, kFolderNotRecorded);
    if (!file)
        return false;
    try {
        const ShownNote shown = checkShownNote(ctx, *file);
        if (shown.record == 0) {
            ctx.prompter.ask(kFolderNotRecorded, "Error", Buttons::Ok);
            return false;
        }
        NoteRecord record;
        // A note added and not saved gets a fresh record holding only its number, its row's
        // category and the folder.
        if (shown.isNew) {
            record.number = static_cast<int16_t>(shown.record);
            if (const RecordRow *row = rowOfRecord(s, shown.record))
                storeText(record.category, row->category, FieldKind::Shifted);
        } else {
            record = file->readRecord(shown.record);
        }
        record.folderFlag = 1;
        storeText(record.folderName, folderName, FieldKind::Plain);
        file->writeRecord(shown.record, record);
        // Beyond the header count, the count rises to the record. recordOwnWrite then gets the
        // header and the record, or the record twice.
        const bool counted = shown.record > s.librarySnapshot.headerCount;
        if (counted)
            file->updateHeaderCount(static_cast<int16_t>(shown.record));
        file->commit();
        recordOwnWrite(s.librarySnapshot, *file, { shown.record, counted ? 1 : shown.record });
        if (shown.isNew)
            s.newNoteRecord = 0;
        if (RecordRow *row = rowOfRecord(s, shown.record)) {
            row->folderName = folderName;
            row->folderFlag = 1;
        }
        file->close();
    } catch (const StoreError &error) {
        reportWriteFailure(ctx, error, kFolderNotRecorded);
        return false;
    }
    return true;
}

} // namespace kestrane
