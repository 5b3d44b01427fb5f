/*
 * Keeps one library's note table, its snapshot of the file and its write state in step with the
 * file. openHeader resets that state and reads record 1, finishing a left category change when the
 * open may write. load and loadFrom then read the rows and sort them by title, carrying an added
 * note not yet written as the last row. The change checks compare the file with the snapshot and
 * read it again when it differs, finding the shown note again through relocate; tableBehindFile_
 * forces that reading after a category change this object finished itself. copyTo moves the
 * library onto a copy and clears its damage state.
 */
#include "store/Library.h"

#include "formats/Cp1252.h"
#include "formats/Durable.h"
#include "store/CategoryChanges.h"
#include "store/NewLibrary.h"
#include "store/NoteBodies.h"
#include "store/NoteRows.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrane {

Library::Library(LibraryPaths paths)
    : paths_(std::move(paths))
{ }

int Library::rowOf(int record) const
{
    // Record 0 means no note, so it is answered without searching.
    if (record == 0)
        return 0;
    // Linear search; rows count from 1, so index 0 is row 1.
    for (size_t i = 0; i < table_.size(); ++i)
        if (table_[i].recordNumber == record)
            return int(i) + 1;
    return 0;
}

LibraryHeader Library::openHeader(Access access)
{
    // Everything of an earlier library goes first, so a header read that throws leaves an empty
    // table and no added note.
    table_.clear();
    snapshot_ = {};
    newNoteRecord_ = 0;
    lastRecordNumber_ = 2;
    const LibraryHeader header = access == Access::ReadOnly
        ? peekLibraryHeader(paths_.file)
        : openLibraryHeader(
            paths_.file, access == Access::Program ? NewLibrary::SetUp : NewLibrary::LeaveAsItIs);
    lastRecordNumber_ = header.lastRecordNumber;
    readOnlyReason_ = header.readOnlyReason;
    damaged_ = header.isDamaged;
    // Only the opens that may write finish a category change a killed program left; ReadOnly
    // writes nothing.
    if (access != Access::ReadOnly)
        finishLeftCategoryChange();
    return header;
}

bool Library::finishLeftCategoryChange()
{
    // Nothing is tried when the library is read-only or no change was left.
    if (!readOnlyReason_.empty() || !categoryIntentLeft(paths_.file))
        return false;
    try {
        LibraryFile file(paths_.file, LibraryFile::Mode::ReadWrite);
        const bool finished = finishCategoryChange(paths_, file);
        file.close();
        return finished;
    } catch (const StoreError &) {
        // Left for the next write, which finishes the change or says why not.
        return false;
    }
}

void Library::load()
{
    LibraryFile file(paths_.file, LibraryFile::Mode::ReadOnly);
    loadFrom(file);
    file.close();
}

void Library::loadFrom(const LibraryFile &file)
{
    // The table always describes the file as it is now, so that the snapshot taken with it
    // vouches for every record number in it.
    const LibraryHeader header = interpretHeader(file);
    damaged_ = header.isDamaged;
    if (header.isDamaged)
        readOnlyReason_ = header.readOnlyReason;
    // A new library's count of 0 stands for one note at record 2.
    const int inFile = header.isNew ? 2 : header.lastRecordNumber;
    RecordRow added;
    // The added note's row is copied before readNoteTable replaces the table.
    if (const int row = rowOf(newNoteRecord_))
        added = table_[size_t(row - 1)];
    if (newNoteRecord_ != 0)
        newNoteRecord_ = std::min(MAX_RECORD_NUMBER, std::max(newNoteRecord_, inFile + 1));
    // With an added note at 8 the file's rows are records 2 to 7, so 6, and the last record is 6 +
    // 1 + 1 = 8; without one, a file ending at 7 gives 6 rows and last record 7.
    const int rowsInFile = newNoteRecord_ ? newNoteRecord_ - 2 : inFile - 1;
    lastRecordNumber_ = rowsInFile + 1 + (newNoteRecord_ ? 1 : 0);
    added.recordNumber = static_cast<int16_t>(newNoteRecord_);
    try {
        readNoteTable(file, std::max(0, rowsInFile), table_, snapshot_);
        // Cleared only after a whole read, so a failed read keeps forcing later checks to read
        // again.
        tableBehindFile_ = false;
    } catch (const StoreError &) {
        // Half-read rows would name the wrong records: none are kept, but the added note
        // the file does not hold yet.
        table_.clear();
        snapshot_ = {};
        if (newNoteRecord_ != 0)
            table_.push_back(added);
        throw;
    }
    // The rows are sorted before the added row is appended, so it stays last.
    sortRecordTable(table_, 1, int(table_.size()));
    if (newNoteRecord_ != 0)
        table_.push_back(added);
}

void Library::create()
{
    // A failed write throws before any state changes; a failed load below leaves an empty table.
    writeNewLibrary(paths_);
    table_.clear();
    snapshot_ = {};
    lastRecordNumber_ = 2;
    newNoteRecord_ = 0;
    readOnlyReason_.clear();
    damaged_ = false;
    try {
        load();
    } catch (const StoreError &) {
        // The library is written; its notes show from the next load.
    }
}

std::string Library::body(int row) const
{
    return NoteBodies(*this).body(row);
}

std::string Library::bodyToShow(int row)
{
    // When the body read yields a slot hash, the snapshot keeps it under the row's record, so a
    // later write compares the whole record with what was shown.
    std::optional<uint64_t> slotHash;
    std::string text = NoteBodies(*this).body(row, slotHash);
    if (slotHash)
        snapshot_.wholeHashes[table_[size_t(row - 1)].recordNumber] = *slotHash;
    return text;
}

LibraryWrite Library::beginWrite(const std::string &what)
{
    // Refused without opening the file.
    if (!readOnlyReason_.empty())
        return { nullptr,
                 Notice { what + "\nThe library is open for reading only: " + readOnlyReason_
                          + "." } };
    try {
        auto file = std::make_unique<LibraryFile>(paths_.file, LibraryFile::Mode::ReadWrite);
        // Finishing the change rewrote records behind the table, so every later check reads it
        // again.
        if (finishCategoryChange(paths_, *file))
            tableBehindFile_ = true;
        return { std::move(file), {} };
    } catch (const StoreError &error) {
        return { nullptr, writeFailure(error, what) };
    }
}

bool Library::fileUnchanged(const LibraryFile &file, std::initializer_list<int> records) const
{
    // tableBehindFile_ makes the file count as changed whatever its bytes.
    return !tableBehindFile_ && fileMatches(file, snapshot_, records);
}

int Library::relocate(const LibrarySnapshot &before, const LibraryFile &file, int n) const
{
    return relocateRecord(before, snapshot_, file, n);
}

void Library::ownWrite(const LibraryFile &file, std::initializer_list<int> records)
{
    recordOwnWrite(snapshot_, file, records);
}

void Library::setRowCategory(int row, const std::string &category)
{
    table_[size_t(row - 1)].category = category;
}

ReloadedTable Library::checkFile(const LibraryFile &file, ShownNote shown)
{
    // An added note has no bytes in the file, so only record 1 (and 0) is compared for it.
    if (fileUnchanged(file, { 1, isNewNote(shown.record) ? 0 : shown.record }))
        return { false, shown.record, false };
    return reloadFrom(file, shown);
}

ReloadedTable Library::reloadFrom(const LibraryFile &file, ShownNote shown)
{
    const int record = shown.record;
    const bool isNew = isNewNote(record);
    // The snapshot is copied before loadFrom replaces it, so relocate can map the old record
    // number.
    const LibrarySnapshot before = snapshot_;
    RecordRow edited;
    if (const int row = rowOf(record))
        edited = table_[size_t(row - 1)];
    loadFrom(file);
    // An added note is wherever loadFrom moved it; any other record is found again by its bytes.
    const int now = isNew ? newNoteRecord_ : relocate(before, file, record);
    // Found, clean, or nothing shown: the reload result needs nothing more.
    if (now != 0 || !shown.dirty || record == 0)
        return { true, now, false };
    // The note of an unsaved edit was changed or removed there: the edit waits as an added
    // note, to be written when it is saved.
    dropNewNote();
    // No record number is left: the edit is not kept and record 0 is returned.
    if (lastRecordNumber_ >= MAX_RECORD_NUMBER)
        return { true, 0, false };
    newNoteRecord_ = ++lastRecordNumber_;
    edited.recordNumber = static_cast<int16_t>(newNoteRecord_);
    // The kept note starts with no attachment folder.
    edited.folderFlag = 0;
    edited.folderName.clear();
    table_.push_back(std::move(edited));
    return { true, newNoteRecord_, true };
}

ReloadedTable Library::reloadIfChanged(ShownNote shown, bool force)
{
    // With no file or nothing loaded there is nothing to compare.
    if (paths_.file.empty() || snapshot_.empty())
        return {};
    try {
        LibraryFile file(paths_.file, LibraryFile::Mode::ReadOnly);
        // force reads again without comparing.
        const ReloadedTable reloaded = force ? reloadFrom(file, shown) : checkFile(file, shown);
        file.close();
        return reloaded;
    } catch (const StoreError &) {
        // Busy or gone: the next look (or write) tries again.
        return {};
    }
}

void Library::copyTo(const LibraryPaths &copy)
{
    // Finished first, so the copy holds the finished change.
    if (finishLeftCategoryChange())
        tableBehindFile_ = true;
    std::error_code ec;
    // A failed check counts as no folder.
    const bool hadFolder = std::filesystem::is_directory(paths_.folder, ec);
    {
        LibraryFile source(paths_.file, LibraryFile::Mode::ReadOnly);
        // A damaged header is counted right in the copy: lastRecordNumber_ is passed as its count,
        // otherwise the count is left as it is.
        const std::optional<int16_t> count = damaged_
            ? std::optional<int16_t>(static_cast<int16_t>(lastRecordNumber_))
            : std::nullopt;
        source.copyTo(copy.file, count);
        source.close();
    }
    try {
        if (hadFolder)
            copyFolderDurably(paths_.folder, copy.folderItself());
        else
            // A library whose folder is missing gets a fresh one, with its default category.
            startLibraryFolder(copy);
    } catch (const StoreError &) {
        // The copied file is removed and its folder synced, so nothing of the copy stays.
        std::filesystem::remove(copy.file, ec);
        syncFolder(folderOf(copy.file));
        throw;
    }
    // The library becomes the copy only once both file and folder are copied.
    paths_ = copy;
    // The copy holds the same notes, counted right and whole.
    damaged_ = false;
    readOnlyReason_.clear();
}

} // namespace kestrane
