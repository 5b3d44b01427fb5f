#include "store/Notes.h"

#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "formats/Text.h"
#include "state/NoteShown.h"
#include "store/Library.h"
#include "store/LibraryCheck.h"
#include "store/NoteBodies.h"
#include "store/NoteRows.h"

#include <algorithm>
#include <vector>

namespace kestrane {
namespace {

constexpr const char *kSaveFailed = "The note could not be saved.";

int rowOfRecord(const AppState &s, int record)
{
    for (size_t i = 0; i < s.recordTable.size(); ++i)
        if (s.recordTable[i].recordNumber == record)
            return int(i) + 1;
    return 0;
}

void showFirstNote(Context &ctx)
{
    AppState &s = ctx.state;
    if (s.recordTable.empty()) {
        showNoNote(ctx);
        ctx.navigator.selectNote(-1);
        return;
    }
    s.currentRow = 1;
    s.currentRecordNumber = s.recordTable.front().recordNumber;
    // The boxes now show the stored note: nothing to save when the list shows it.
    showNoteTexts(ctx, s.recordTable.front().title.str(), bodyToShow(s, 1));
    ctx.navigator.selectNote(0);
}

// Shows the note of a record, as choosing its entry does.
void showRecord(Context &ctx, int record)
{
    AppState &s = ctx.state;
    const int row = rowOfRecord(s, record);
    if (row == 0)
        return;
    s.noteDirty = false;
    if (ctx.navigator.selectedNote() == row - 1)
        ctx.navigator.selectNote(-1);
    ctx.navigator.selectNote(row - 1);
}

// The added note that is not in the file yet leaves the table.
void dropNewNote(AppState &s)
{
    if (s.newNoteRecord == 0)
        return;
    if (const int row = rowOfRecord(s, s.newNoteRecord))
        s.recordTable.erase(s.recordTable.begin() + (row - 1));
    s.lastRecordNumber = static_cast<int16_t>(s.newNoteRecord - 1);
    s.newNoteRecord = 0;
}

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

std::string rowCategory(const AppState &s, int record)
{
    const int row = rowOfRecord(s, record);
    return row == 0 ? s.newNoteCategory : s.recordTable[size_t(row - 1)].category.str();
}

// Writes the shown note's texts into its record (a new one when the note is new); an added
// note that is not the shown one and not yet written is written blank first, as the
// header then counts it. Returns the records written.
std::vector<int> writeShownNote(AppState &s, LibraryFile &file, const ShownNote &shown,
                                const std::string &title, const std::string &body, bool newTitle)
{
    std::vector<int> written;
    int last = s.librarySnapshot.headerCount;
    if (s.newNoteRecord != 0 && s.newNoteRecord != shown.record) {
        file.writeRecord(s.newNoteRecord,
                         newRecord(s.newNoteRecord, "", "", rowCategory(s, s.newNoteRecord)));
        written.push_back(s.newNoteRecord);
        last = std::max<int>(last, s.newNoteRecord);
    }
    if (shown.isNew) {
        file.writeRecord(shown.record,
                         newRecord(shown.record, title, body, rowCategory(s, shown.record)));
        last = std::max(last, shown.record);
    } else {
        NoteRecord record = file.readRecord(shown.record);
        record.number = static_cast<int16_t>(shown.record);
        if (newTitle)
            storeText(record.title, title, FieldKind::Shifted);
        storeText(record.body, body, FieldKind::Shifted);
        file.writeRecord(shown.record, record);
    }
    written.push_back(shown.record);
    if (last != s.librarySnapshot.headerCount) {
        file.updateHeaderCount(static_cast<int16_t>(last));
        written.push_back(1);
    }
    return written;
}

void tellReloadedOnSave(Context &ctx, const ShownNote &shown)
{
    if (!shown.reloaded)
        return;
    ctx.prompter.ask(shown.lost
                         ? "Another program changed or deleted the note you were editing. "
                           "Kestrane loaded the library again and saved your text as a new note."
                         : "Another program changed this library while it was open here. "
                           "Kestrane loaded it again and saved your note into it.",
                     "Kestrane", Buttons::Ok);
}

} // namespace

void deriveLibraryPaths(AppState &state)
{
    const auto slash = state.currentFilePath.rfind('/');
    state.currentFileDir
        = slash == std::string::npos ? std::string() : state.currentFilePath.substr(0, slash + 1);
    state.libraryFolderName = removeAll(state.currentFileTitle, ".dvk") + " Library";
    state.libraryFolderPath = state.currentFileDir + state.libraryFolderName + "/";
    state.categoryFilePath = state.libraryFolderPath + "category.log";
}

void setLibraryPath(AppState &state, const std::string &path)
{
    state.currentFilePath = path;
    state.currentFileTitle = fileNameOf(path);
    deriveLibraryPaths(state);
}

std::string recordsPanelText(const AppState &state)
{
    return " " + std::to_string(state.lastRecordNumber - 1) + " Records";
}

void reportWriteFailure(Context &ctx, const StoreError &error, const std::string &what)
{
    if (dynamic_cast<const LibraryBusy *>(&error)) {
        ctx.prompter.ask(error.what(), "Error", Buttons::Ok);
        return;
    }
    ctx.prompter.ask(what + "\n" + utf8ToCp1252(error.what()), "Error", Buttons::Ok);
}

void loadLibrary(Context &ctx)
{
    LibraryFile file(ctx.state.currentFilePath, LibraryFile::Mode::ReadOnly);
    loadLibraryFrom(ctx, file);
    file.close();
}

void loadLibraryFrom(Context &ctx, const LibraryFile &file)
{
    AppState &s = ctx.state;
    const HeldLibrary held(s, file);
    s.noteDirty = false;
    // The table always describes the file as it is now, so that the snapshot taken with it
    // vouches for every record number in it.
    const LibraryHeader header = interpretHeader(file.readRecord(1), file.slotsHeld());
    s.headerDamaged = header.isDamaged;
    if (header.isDamaged)
        s.readOnlyReason = DAMAGED_HEADER_REASON;
    const int inFile = header.isNew ? 2 : header.lastRecordNumber;
    RecordRow added;
    if (const int row = s.newNoteRecord ? rowOfRecord(s, s.newNoteRecord) : 0)
        added = s.recordTable[size_t(row - 1)];
    else
        added.category = s.newNoteCategory;
    if (s.newNoteRecord != 0)
        s.newNoteRecord = static_cast<int16_t>(
            std::min(MAX_RECORD_NUMBER, std::max<int>(s.newNoteRecord, inFile + 1)));
    const int rowsInFile = s.newNoteRecord ? s.newNoteRecord - 2 : inFile - 1;
    s.lastRecordNumber = static_cast<int16_t>(rowsInFile + 1 + (s.newNoteRecord ? 1 : 0));
    try {
        readNoteTable(file, std::max(0, rowsInFile), s.recordTable, s.librarySnapshot);
    } catch (const StoreError &) {
        // Half-read rows would name the wrong records: show none rather than those.
        s.recordTable.clear();
        s.librarySnapshot = {};
        ctx.navigator.setNoteList({});
        throw;
    }
    if (s.newNoteRecord != 0) {
        added.recordNumber = s.newNoteRecord;
        s.recordTable.push_back(added);
    }
    if (s.addPending) {
        ctx.navigator.setNoteList(s.recordTable);
        return;
    }
    sortRecordTable(s.recordTable, 1, int(s.recordTable.size()));
    ctx.navigator.setNoteList(s.recordTable);
    showFirstNote(ctx);
    ctx.status.setRecordsPanel(recordsPanelText(s));
}

bool saveCurrentNote(Context &ctx)
{
    AppState &s = ctx.state;
    s.addPending = false;
    if (!s.noteDirty || s.currentRecordNumber == 0)
        return true;
    const auto file = openForWriting(ctx, kSaveFailed);
    if (!file)
        return false;
    const std::string title = trimBlanks(ctx.editor.title());
    const std::string body = trimBlanks(ctx.editor.body());
    const bool newTitle = s.titleChanged;
    ShownNote shown;
    try {
        shown = checkShownNote(ctx, *file);
        if (shown.record == 0) {
            ctx.prompter.ask("This library is full.", "Error", Buttons::Ok);
            return false;
        }
        const std::vector<int> written = writeShownNote(s, *file, shown, title, body, newTitle);
        file->commit();
        for (int record : written)
            recordOwnWrite(s.librarySnapshot, *file, { record });
        s.newNoteRecord = 0;
        if (newTitle || shown.reloaded) {
            const HeldLibrary held(s, *file);
            loadLibraryFrom(ctx, *file);
            if (shown.reloaded)
                showRecord(ctx, shown.record);
        }
        file->close();
    } catch (const StoreError &error) {
        reportWriteFailure(ctx, error, kSaveFailed);
        return false;
    }
    markNoteUnchanged(ctx);
    ctx.toolbar.setSaveButtonEnabled(false);
    tellReloadedOnSave(ctx, shown);
    return true;
}

bool appendNoteRecord(Context &ctx, const NoteRecord &record, const std::string &what)
{
    const auto file = openForWriting(ctx, what);
    if (!file)
        return false;
    try {
        // The count as the file has it now, not as the table was loaded.
        const LibraryHeader header = interpretHeader(file->readRecord(1), file->slotsHeld());
        const int last = header.isNew ? 2 : header.lastRecordNumber;
        if (last >= MAX_RECORD_NUMBER) {
            ctx.prompter.ask("This library is full.", "Error", Buttons::Ok);
            return false;
        }
        const auto number = static_cast<int16_t>(last + 1);
        file->writeRecord(number, record);
        file->updateHeaderCount(number);
        file->commit();
        ctx.navigator.setNoteList({});
        loadLibraryFrom(ctx, *file);
        file->close();
    } catch (const StoreError &error) {
        reportWriteFailure(ctx, error, what);
        return false;
    }
    return true;
}

bool addNote(Context &ctx)
{
    AppState &s = ctx.state;
    if (!s.readOnlyReason.empty()) {
        ctx.prompter.ask("The note could not be added.\nThe library is open for reading only: "
                             + s.readOnlyReason + ".",
                         "Error", Buttons::Ok);
        return false;
    }
    // A library without notes counts record 2 from here on, so the blank record there
    // shows as a second, untitled note beside the new one.
    const bool noNotes = ctx.navigator.noteListCount() == 0 && s.newNoteRecord == 0;
    if (noNotes)
        s.lastRecordNumber = 2;
    if (s.noteDirty && !saveCurrentNote(ctx))
        return false;
    // An added note never typed into gives way to the new one.
    dropNewNote(s);
    if (s.lastRecordNumber >= MAX_RECORD_NUMBER) {
        ctx.prompter.ask("This library is full.", "Error", Buttons::Ok);
        return false;
    }
    const auto number = static_cast<int16_t>(s.lastRecordNumber + 1);
    s.lastRecordNumber = number;
    s.currentRecordNumber = number;
    s.newNoteRecord = number;
    s.addPending = true;
    // The table in file order with the new, untitled note last; nothing is written yet.
    std::stable_sort(
        s.recordTable.begin(), s.recordTable.end(),
        [](const RecordRow &a, const RecordRow &b) { return a.recordNumber < b.recordNumber; });
    if (noNotes) {
        try {
            loadLibrary(ctx);
        } catch (const StoreError &) {
            // The list shows the new note alone until the next load.
        }
    }
    if (!rowOfRecord(s, number)) {
        RecordRow row;
        row.recordNumber = number;
        row.category = s.newNoteCategory;
        s.recordTable.push_back(row);
    }
    ctx.navigator.setNoteList(s.recordTable);
    s.currentRow = static_cast<int16_t>(s.recordTable.size());
    ctx.editor.hideAttachmentTrees();
    ctx.editor.fillAttachmentTrees();
    showNoteTexts(ctx, "", "");
    ctx.editor.focusTitle();
    s.selectedFileName.clear();
    ctx.editor.hidePreview();
    return true;
}

namespace {

// After the note's record left the file (or never reached it): the boxes empty and the
// table loaded again, from the file still held when there is one.
void finishDelete(Context &ctx, const LibraryFile *file)
{
    showNoteTexts(ctx, "", "");
    ctx.navigator.setNoteList({});
    ctx.busy.setBusy(false);
    try {
        if (file)
            loadLibraryFrom(ctx, *file);
        else
            loadLibrary(ctx);
    } catch (const StoreError &) {
        // The list stays empty; reopening the library shows what the file holds.
    }
}

} // namespace

bool deleteNote(Context &ctx)
{
    AppState &s = ctx.state;
    if (s.currentRecordNumber == 0) {
        ctx.prompter.ask("Please select a record", "Error", Buttons::Ok);
        return false;
    }
    ctx.busy.setBusy(true);
    if (s.currentRecordNumber == s.newNoteRecord) {
        // The added note is not in the file: nothing to move.
        s.currentRecordNumber = 0;
        dropNewNote(s);
        finishDelete(ctx, nullptr);
        return true;
    }
    const auto file = openForWriting(ctx, "The note could not be deleted.");
    if (!file) {
        s.currentRecordNumber = 0;
        ctx.busy.setBusy(false);
        return false;
    }
    try {
        const ShownNote shown = checkShownNote(ctx, *file);
        if (shown.isNew) {
            ctx.busy.setBusy(false);
            ctx.prompter.ask("Another program changed or deleted this note, so it was not deleted. "
                             "Kestrane loaded the library again to show what it holds now.",
                             "Kestrane", Buttons::Ok);
            return false;
        }
        // An added note never typed into goes with the deletion.
        dropNewNote(s);
        file->removeRecord(shown.record, s.librarySnapshot.headerCount);
        file->commit();
        s.currentRecordNumber = 0;
        finishDelete(ctx, file.get());
        file->close();
        if (shown.reloaded)
            ctx.prompter.ask("Another program changed this library while it was open here. "
                             "Kestrane loaded it again and deleted the note you chose.",
                             "Kestrane", Buttons::Ok);
    } catch (const StoreError &error) {
        ctx.busy.setBusy(false);
        reportWriteFailure(ctx, error, "The note could not be deleted.");
        return false;
    }
    return true;
}

bool confirmAndDeleteNote(Context &ctx)
{
    const Answer answer = ctx.prompter.ask("Click OK to delete this record. Cancel to abort.",
                                           "Warning! Confirm Delete...", Buttons::OkCancel);
    return answer == Answer::Ok && deleteNote(ctx);
}

bool offerToSaveChanges(Context &ctx)
{
    if (!ctx.state.noteDirty || ctx.state.currentRecordNumber == 0)
        return true;
    switch (
        ctx.prompter.ask("Save changes to the current note?", "Kestrane", Buttons::YesNoCancel)) {
    case Answer::Yes:
        return saveCurrentNote(ctx);
    case Answer::No:
        return true;
    default:
        return false;
    }
}

} // namespace kestrane
