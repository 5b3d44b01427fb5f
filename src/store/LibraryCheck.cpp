/*
 * Runs the check-and-reload path on AppState and the window through Context, keeping the editor,
 * navigator and prompter in step. checkShownNote and reloadWhenChanged compare record 1 and the
 * shown note with the snapshot. When they differ, reloadKeepingNote captures the note window's
 * state, loads the table again from the same file and finds the note again with relocateRecord,
 * then shows it. An unsaved edit whose note is gone becomes an added note at the end of the table.
 */
#include "store/LibraryCheck.h"

#include "formats/Snapshot.h"
#include "store/NoteBodies.h"
#include "store/Notes.h"

namespace kestrane {
namespace {

// Rows from 1; 0 when no row holds the record.
int rowOfRecord(const AppState &s, int record)
{
    for (size_t i = 0; i < s.recordTable.size(); ++i)
        if (s.recordTable[i].recordNumber == record)
            return int(i) + 1;
    return 0;
}

// What the note window holds before a reload replaces the table under it.
struct ShownEdit
{
    int record = 0;
    bool isNew = false;
    bool dirty = false;
    bool titleChanged = false;
    std::string title;
    std::string body;
    RecordRow row;
};

// Taken before loadLibraryFrom replaces the table and the editor's note.
ShownEdit takeShownEdit(const Context &ctx)
{
    const AppState &s = ctx.state;
    ShownEdit edit;
    edit.record = s.currentRecordNumber;
    edit.isNew = edit.record != 0 && edit.record == s.newNoteRecord;
    edit.dirty = s.noteDirty;
    edit.titleChanged = s.titleChanged;
    edit.title = ctx.editor.title();
    edit.body = ctx.editor.body();
    // The row is copied so a kept edit keeps its row's other fields.
    if (const int row = rowOfRecord(s, edit.record))
        edit.row = s.recordTable[size_t(row - 1)];
    return edit;
}

// An edit whose note is gone becomes an added note, written when it is saved.
void keepEditAsNewNote(Context &ctx, const ShownEdit &edit)
{
    AppState &s = ctx.state;
    // At the cap no record is left for it, and the edit is not kept.
    if (s.lastRecordNumber >= MAX_RECORD_NUMBER)
        return;
    s.newNoteRecord = ++s.lastRecordNumber;
    RecordRow row = edit.row;
    row.recordNumber = s.newNoteRecord;
    row.folderFlag = 0;
    row.folderName.clear();
    s.recordTable.push_back(row);
    // The navigator shows the added row.
    ctx.navigator.setNoteList(s.recordTable);
}

// Shows the note of a record as choosing it does, then puts the unsaved text back.
void showEditAt(Context &ctx, int record, const ShownEdit &edit)
{
    AppState &s = ctx.state;
    const int row = rowOfRecord(s, record);
    if (row == 0)
        return;
    // Dirty is cleared before selecting and set again only once the text is put back.
    s.noteDirty = false;
    // The selected row is deselected first, so the select below is a change of selection.
    if (ctx.navigator.selectedNote() == row - 1)
        ctx.navigator.selectNote(-1);
    ctx.navigator.selectNote(row - 1);
    s.currentRow = static_cast<int16_t>(row);
    s.currentRecordNumber = static_cast<int16_t>(record);
    // A clean note shows as the selection loaded it.
    if (!edit.dirty)
        return;
    ctx.editor.setTitle(edit.title);
    ctx.editor.setBody(edit.body);
    s.noteDirty = true;
    s.titleChanged = edit.titleChanged;
    ctx.toolbar.setSaveButtonEnabled(true);
}

} // namespace

std::unique_ptr<LibraryFile> openForWriting(Context &ctx, const std::string &what)
{
    const AppState &s = ctx.state;
    if (!s.readOnlyReason.empty()) {
        ctx.prompter.ask(what + "\nThe library is open for reading only: " + s.readOnlyReason + ".",
                         "Error", Buttons::Ok);
        return nullptr;
    }
    try {
        // A lock held elsewhere or a failed open throws StoreError, which is reported here.
        return std::make_unique<LibraryFile>(s.currentFilePath, LibraryFile::Mode::ReadWrite);
    } catch (const StoreError &error) {
        reportWriteFailure(ctx, error, what);
        return nullptr;
    }
}

int reloadKeepingNote(Context &ctx, const LibraryFile &file)
{
    AppState &s = ctx.state;
    const HeldLibrary held(s, file);
    // The snapshot is copied before the load replaces it, so relocateRecord can map the old
    // record.
    const LibrarySnapshot before = s.librarySnapshot;
    const ShownEdit edit = takeShownEdit(ctx);
    loadLibraryFrom(ctx, file);
    int now = edit.isNew ? s.newNoteRecord
                         : relocateRecord(before, s.librarySnapshot, file, edit.record);
    // A lost note with unsaved text is kept as an added note and shown; 0 is still returned, since
    // the note's own record is gone.
    if (now == 0 && edit.dirty) {
        keepEditAsNewNote(ctx, edit);
        showEditAt(ctx, s.newNoteRecord, edit);
        return 0;
    }
    if (now != 0)
        showEditAt(ctx, now, edit);
    return now;
}

ShownNote checkShownNote(Context &ctx, LibraryFile &file)
{
    AppState &s = ctx.state;
    const int record = s.currentRecordNumber;
    const bool isNew = record != 0 && record == s.newNoteRecord;
    // An added note has no bytes in the file, so only record 1 is compared for it.
    if (fileMatches(file, s.librarySnapshot, { 1, isNew ? 0 : record }))
        return { record, isNew, false, false };
    const int now = reloadKeepingNote(ctx, file);
    // An added note takes whatever record the reload gave it.
    if (isNew)
        return { s.newNoteRecord, true, true, false };
    if (now != 0)
        return { now, false, true, false };
    // The note was changed or removed: a kept edit waits as a new note, else nothing does.
    const bool kept = s.newNoteRecord != 0 && s.currentRecordNumber == s.newNoteRecord;
    return { kept ? s.newNoteRecord : 0, true, true, true };
}

void continueWithCopy(Context &ctx)
{
    AppState &s = ctx.state;
    // Cleared first: the copy is counted right and can be written from here on.
    s.headerDamaged = false;
    s.readOnlyReason.clear();
    try {
        LibraryFile file(s.currentFilePath, LibraryFile::Mode::ReadOnly);
        reloadKeepingNote(ctx, file);
        file.close();
    } catch (const StoreError &) {
        // The next write finds the copy unlike the load and loads it then.
    }
}

namespace {

bool reloadWhenChanged(Context &ctx, bool changed)
{
    AppState &s = ctx.state;
    // No file or no snapshot: nothing was loaded to compare with.
    if (s.currentFilePath.empty() || s.librarySnapshot.empty())
        return false;
    try {
        LibraryFile file(s.currentFilePath, LibraryFile::Mode::ReadOnly);
        const int record = s.currentRecordNumber;
        const bool isNew = record != 0 && record == s.newNoteRecord;
        // With changed set the comparison is skipped.
        if (!changed && fileMatches(file, s.librarySnapshot, { 1, isNew ? 0 : record }))
            return false;
        // Read before the reload, which resets noteDirty.
        const bool dirty = s.noteDirty;
        const int now = reloadKeepingNote(ctx, file);
        file.close();
        ctx.status.setNotesPanel("Another program changed this library; it was loaded again.");
        // The user is told only when a saved note's unsaved text moved to an added note.
        if (now == 0 && dirty && !isNew)
            ctx.prompter.ask("Another program changed or deleted the note you were editing. "
                             "Your text is kept here and will be saved as a new note.",
                             "Kestrane", Buttons::Ok);
        return true;
    } catch (const StoreError &) {
        // Busy or gone: the next look (or write) tries again.
        return false;
    }
}

} // namespace

bool reloadIfChanged(Context &ctx)
{
    return reloadWhenChanged(ctx, false);
}

bool reloadChangedLibrary(Context &ctx)
{
    return reloadWhenChanged(ctx, true);
}

} // namespace kestrane
