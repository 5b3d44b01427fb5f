// Saving, adding, deleting and appending notes, and recording a note's attachment folder:
// the writes by record number, each under the library's lock and after the change check.
#include "store/Library.h"

#include "formats/Text.h"
#include "store/KeptNotes.h"
#include "store/NoteRows.h"

#include <algorithm>
#include <map>
#include <vector>

namespace kestrane {
namespace {

// Failure texts given to beginWrite and writeFailure; kFull is returned on its own when no record
// number is left.
constexpr const char *kSaveFailed = "The note could not be saved.";
constexpr const char *kDeleteFailed = "The note could not be deleted.";
constexpr const char *kFolderNotRecorded
    = "The attachment folder could not be recorded in the note.";
constexpr const char *kFull = "This library is full.";

// A new note's record: blank, with the title, body and category given.
NoteRecord newRecord(int number, const std::string &title, const std::string &body,
                     const std::string &category)
{
    NoteRecord record;
    record.number = static_cast<int16_t>(number);
    storeText(record.title, title, FieldKind::Shifted);
    storeText(record.body, body, FieldKind::Shifted);
    storeText(record.category, category, FieldKind::Shifted);
    return record;
}

Notice kestraneNotice(const char *text)
{
    return { text, "Kestrane" };
}

} // namespace

// Discards the pending added note: its row goes, and lastRecordNumber_ drops to just below it, so
// a pending 12 leaves 11 and that number is given out again. Returns false, changing nothing, when
// no note is pending.
bool Library::dropNewNote()
{
    if (newNoteRecord_ == 0)
        return false;
    if (const int row = rowOf(newNoteRecord_))
        table_.erase(table_.begin() + (row - 1));
    lastRecordNumber_ = newNoteRecord_ - 1;
    newNoteRecord_ = 0;
    return true;
}

// Writes an edit in one commit: a pending other note first, then this record, then the header when
// the highest record grew. Only after the commit do the records go to ownWrite and the row's title
// and place get updated.
SavedNote Library::writeEdit(LibraryFile &file, const NoteEdit &edit, int record, bool isNew)
{
    const std::string title = trimBlanks(edit.title);
    const std::string body = trimBlanks(edit.body);
    const auto categoryOf = [&](int n) {
        const int row = rowOf(n);
        return row == 0 ? std::string() : table_[size_t(row - 1)].category.str();
    };
    std::vector<int> written;
    // last tracks the highest record written. With a header count of 10 and new record 11 it
    // becomes 11, so the header is rewritten and record 1 joins written.
    int last = snapshot_.headerCount;
    // An added note that is not this one and not written yet is written blank first: the
    // header counts it from now on.
    const int otherNew = newNoteRecord_ != record ? newNoteRecord_ : 0;
    if (otherNew != 0) {
        file.writeRecord(otherNew, newRecord(otherNew, "", "", categoryOf(otherNew)));
        written.push_back(otherNew);
        last = std::max(last, otherNew);
    }
    NoteRecord stored;
    if (isNew) {
        stored = newRecord(record, title, body, categoryOf(record));
        last = std::max(last, record);
    } else {
        // An existing note is read back so that the fields an edit leaves alone keep what the file
        // holds; the body is always replaced, the title only when it changed.
        stored = file.readRecord(record);
        stored.number = static_cast<int16_t>(record);
        if (edit.titleChanged)
            storeText(stored.title, title, FieldKind::Shifted);
        storeText(stored.body, body, FieldKind::Shifted);
    }
    file.writeRecord(record, stored);
    written.push_back(record);
    if (last != snapshot_.headerCount) {
        file.updateHeaderCount(static_cast<int16_t>(last));
        written.push_back(1);
    }
    file.commit();
    for (int n : written)
        ownWrite(file, { n });
    // Nothing stays pending: the pending note was either this record or was written blank above.
    newNoteRecord_ = 0;
    SavedNote saved;
    saved.record = record;
    const bool titled = isNew || edit.titleChanged;
    // The title is read back from the stored field, so the row holds what a load of the file would
    // show.
    if (const int row = rowOf(record); titled && row != 0)
        table_[size_t(row - 1)].title = loadText(stored.title, FieldKind::Shifted);
    // When the title is not new, no other note was written and the row is still in order, nothing
    // is sorted and the change is none, with from and to both the current row.
    const bool place = titled || otherNew != 0 || !rowInPlace(rowOf(record));
    saved.row = place ? placeRow(record) : RowChange {};
    if (saved.row.kind == RowChange::Kind::None)
        saved.row.from = saved.row.to = rowOf(record);
    return saved;
}

// A record of 0 from the check means no record number is left. After a reload the list is reported
// as reordered, with the note's new row and a notice of how the text was kept.
SavedNote Library::saveNote(const NoteEdit &edit)
{
    LibraryWrite write = beginWrite(kSaveFailed);
    if (!write.file)
        return { write.failure, {}, 0, {} };
    try {
        const ReloadedTable check = checkFile(*write.file, { edit.record, true });
        if (check.record == 0)
            return { Notice { kFull }, {}, 0, {} };
        SavedNote saved = writeEdit(*write.file, edit, check.record, isNewNote(check.record));
        write.file->close();
        if (check.reloaded) {
            saved.row = { RowChange::Kind::Reordered, 0, rowOf(saved.record) };
            saved.notice = kestraneNotice(
                check.keptAsNew
                    ? "Another program changed or deleted the note you were editing. Kestrane "
                      "loaded the library again and saved your text as a new note."
                    : "Another program changed this library while it was open here. Kestrane "
                      "loaded it again and saved your note into it.");
        }
        return saved;
    } catch (const StoreError &error) {
        return { writeFailure(error, kSaveFailed), {}, 0, {} };
    }
}

AddedNote Library::addNote(const std::string &category)
{
    AddedNote added;
    if (!readOnlyReason_.empty()) {
        added.failure = Notice { "The note could not be added.\nThe library is open for reading "
                                 "only: "
                                 + readOnlyReason_ + "." };
        return added;
    }
    // A library without notes counts record 2 from here on, so the blank record there
    // shows as a second, untitled note beside the new one.
    const bool noNotes = table_.empty() && newNoteRecord_ == 0;
    // Example: an empty library sets lastRecordNumber_ to 2, so the new note becomes record 3.
    if (noNotes)
        lastRecordNumber_ = 2;
    // An added note never typed into gives way to the new one.
    added.dropped = dropNewNote();
    // This is checked after the drop, which gives back the dropped note's number: a pending note
    // holding the last number lets a new one take it.
    if (lastRecordNumber_ >= MAX_RECORD_NUMBER) {
        added.failure = Notice { kFull };
        return added;
    }
    // The row goes at the table's end, where sortedRowCount keeps it out of sorting while it is
    // pending.
    added.record = newNoteRecord_ = ++lastRecordNumber_;
    RecordRow row;
    row.recordNumber = static_cast<int16_t>(added.record);
    row.category = category;
    table_.push_back(std::move(row));
    added.change = { RowChange::Kind::Inserted, 0, int(table_.size()) };
    if (noNotes) {
        try {
            load();
        } catch (const StoreError &) {
            // The table holds the new note alone until the next load.
        }
        added.change = { RowChange::Kind::Reordered, 0, rowOf(added.record) };
    }
    added.row = rowOf(added.record);
    return added;
}

// A pending note is only dropped, with no file write. Any other note is checked against the file,
// kept as a deleted record, then removed.
DeletedNote Library::deleteNote(int record)
{
    DeletedNote deleted;
    if (isNewNote(record)) {
        // The added note is not in the file: nothing to move.
        deleted.change = { RowChange::Kind::Removed, rowOf(record), 0 };
        dropNewNote();
        return deleted;
    }
    LibraryWrite write = beginWrite(kDeleteFailed);
    if (!write.file) {
        deleted.failure = write.failure;
        return deleted;
    }
    try {
        const ReloadedTable check = checkFile(*write.file, { record, false });
        if (check.reloaded)
            deleted.change = { RowChange::Kind::Reordered, 0, 0 };
        // A check that finds no record, or maps the note to the pending one, refuses the deletion;
        // any reload still stands.
        if (check.record == 0 || isNewNote(check.record)) {
            deleted.failure = kestraneNotice(
                "Another program changed or deleted this note, so it was not deleted. "
                "Kestrane loaded the library again to show what it holds now.");
            return deleted;
        }
        const int row = rowOf(check.record);
        // The note is kept, flushed, before its record goes: a kill between the two leaves
        // it both kept and in the library, never in neither.
        std::vector<char> slot(RECORD_LENGTH);
        write.file->readSlots(check.record, 1, slot.data());
        keepDeletedRecord(paths_, slot.data());
        // An added note never typed into goes with the deletion.
        deleted.droppedNew = dropNewNote();
        removeRecord(*write.file, check.record);
        write.file->close();
        if (check.reloaded)
            deleted.notice = kestraneNotice("Another program changed this library while it was "
                                            "open here. Kestrane loaded it again and deleted the "
                                            "note you chose.");
        else
            deleted.change = { RowChange::Kind::Removed, row, 0 };
    } catch (const StoreError &error) {
        deleted.failure = writeFailure(error, kDeleteFailed);
    }
    return deleted;
}

// Removes record d in one commit, with the later records moving down one. The moved records'
// hashes are gathered during the move, so nothing is read again.
void Library::removeRecord(LibraryFile &file, int d)
{
    std::vector<uint64_t> movedHashes;
    std::map<int, uint64_t> movedWhole;
    const int count = snapshot_.headerCount;
    // The callback gets each moved record by its new number. With a count of 10 and d of 4,
    // records 5 to 10 arrive as 4 to 9, and their hashes land at movedHashes[0] to [5].
    file.removeRecord(d, count, [&](int n, const char *slot) {
        if (n >= count)
            return; // beyond the new count
        movedHashes.resize(size_t(n - d) + 1);
        movedHashes[size_t(n - d)] = loadedHash(slot, n);
        if (snapshot_.wholeHashes.count(n + 1))
            movedWhole[n] = hashSlot(slot);
    });
    file.commit();
    // The table and the snapshot follow the records that moved, as a load would find them.
    auto &hashes = snapshot_.slotHashes;
    // slotHashes holds record n at index n - 1. Erasing index d - 1 drops record d, and the loop
    // rewrites the moved records from there.
    if (size_t(d) <= hashes.size()) {
        hashes.erase(hashes.begin() + (d - 1));
        for (size_t k = 0; k < movedHashes.size() && size_t(d - 1) + k < hashes.size(); ++k)
            hashes[size_t(d - 1) + k] = movedHashes[k];
    }
    std::map<int, uint64_t> whole;
    // Whole hashes below d keep their numbers; those from d up survive only as moved entries.
    for (const auto &[n, hash] : snapshot_.wholeHashes)
        if (n < d)
            whole[n] = hash;
    for (const auto &[n, hash] : movedWhole)
        whole[n] = hash;
    snapshot_.wholeHashes = std::move(whole);
    ownWrite(file, { 1 });
    if (const int row = rowOf(d))
        table_.erase(table_.begin() + (row - 1));
    for (RecordRow &row : table_)
        if (row.recordNumber > d)
            --row.recordNumber;
    lastRecordNumber_ = snapshot_.headerCount;
}

// Appends a record after the last one the file itself counts, in one commit. A file that changed,
// or one with no notes yet, is reloaded whole; otherwise the row is inserted and placed. what is
// the failure text.
AppendedNote Library::appendNote(NoteRecord record, const std::string &what)
{
    LibraryWrite write = beginWrite(what);
    if (!write.file)
        return { write.failure, 0, {} };
    LibraryFile &file = *write.file;
    try {
        const bool unchanged = fileUnchanged(file, { 1 });
        // The count as the file has it now, not as the table was loaded.
        const LibraryHeader header = interpretHeader(file);
        // As in addNote, a new header counts up to 2, so the first append becomes record 3.
        const int last = header.isNew ? 2 : header.lastRecordNumber;
        if (last >= MAX_RECORD_NUMBER)
            return { Notice { kFull }, 0, {} };
        const int number = last + 1;
        record.number = static_cast<int16_t>(number);
        file.writeRecord(number, record);
        file.updateHeaderCount(static_cast<int16_t>(number));
        file.commit();
        AppendedNote appended { {}, number, { RowChange::Kind::Reordered, 0, 0 } };
        if (!unchanged || header.isNew) {
            reloadFrom(file, {});
        } else {
            ownWrite(file, { 1, number });
            appended.change = insertRow(record, number);
        }
        file.close();
        appended.change.to = rowOf(number);
        return appended;
    } catch (const StoreError &error) {
        return { writeFailure(error, what), 0, {} };
    }
}

// Writes the folder flag and name into the record the check maps shown to, raising the header
// count when that record lies beyond it. reloaded hands the check's result back to the caller.
std::optional<Notice> Library::recordFolder(ShownNote shown, const std::string &folderName,
                                            ReloadedTable &reloaded)
{
    LibraryWrite write = beginWrite(kFolderNotRecorded);
    if (!write.file)
        return write.failure;
    LibraryFile &file = *write.file;
    try {
        reloaded = checkFile(file, shown);
        const int n = reloaded.record;
        if (n == 0)
            return Notice { kFolderNotRecorded };
        const bool isNew = isNewNote(n);
        const int row = rowOf(n);
        NoteRecord stored;
        // A pending note gets a fresh record holding its number, its row's category and the
        // folder; its title and body stay NoteRecord's defaults.
        if (isNew) {
            stored.number = static_cast<int16_t>(n);
            if (row != 0)
                storeText(stored.category, table_[size_t(row - 1)].category, FieldKind::Shifted);
        } else {
            stored = file.readRecord(n);
        }
        stored.folderFlag = 1;
        storeText(stored.folderName, folderName, FieldKind::Plain);
        file.writeRecord(n, stored);
        // A record beyond the header count raises the count to n. ownWrite then gets the header
        // and n, or n twice when the header was untouched.
        const bool counted = n > snapshot_.headerCount;
        if (counted)
            file.updateHeaderCount(static_cast<int16_t>(n));
        file.commit();
        ownWrite(file, { n, counted ? 1 : n });
        // An added note keeps its place at the end until its first save places it.
        if (isNew)
            newNoteRecord_ = 0;
        if (row != 0) {
            table_[size_t(row - 1)].folderName = folderName;
            table_[size_t(row - 1)].folderFlag = 1;
        }
        file.close();
    } catch (const StoreError &error) {
        return writeFailure(error, kFolderNotRecorded);
    }
    return std::nullopt;
}

} // namespace kestrane
