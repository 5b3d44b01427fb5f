/*
 * Runs each note operation on the Library model, then mirrors the result in the navigator, note
 * window, toolbar and status bar. Most operations return a RowChange, which followRowChange
 * replays on the note list and, while the result list is visible, on the match table by record
 * number. AppState's currentRecordNumber names the shown note, and currentRow is looked up again
 * from it after a change, because saves and reloads can move rows. Before the table can be read
 * again, takeShownEdit captures the boxes' unsaved text so that showReloadedTable can put it back.
 */
#include "shell/Notes.h"

#include "formats/Cp1252.h"
#include "state/NoteShown.h"
#include "store/NoteBodies.h"

#include <algorithm>

namespace kestrane {
namespace {

constexpr const char *kReloadedMessage
    = "Another program changed this library; it was loaded again.";

// The result list keeps the notes it lists, each found again by its record at its row now,
// in table order; the shown note stays selected in it.
void followRowsInMatches(Context &ctx)
{
    AppState &s = ctx.state;
    const Library &lib = ctx.library;
    MatchTable kept;
    for (MatchRow match : s.matchTable) {
        // Each match is found again by its record. A record with no row left (rowOf gives 0) drops
        // out of the result list.
        match.row = lib.rowOf(match.record);
        if (match.row == 0)
            continue;
        match.title = lib.table()[size_t(match.row - 1)].title.str();
        kept.push_back(std::move(match));
    }
    // Sorting by row puts the kept matches back into table order after a save or reload moved some
    // of them.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const MatchRow &a, const MatchRow &b) { return a.row < b.row; });
    s.matchTable = std::move(kept);
    std::vector<std::string> titles;
    // Stays -1 when the shown note is not among the matches, and that -1 is what highlightResult
    // receives.
    int shown = -1;
    for (const MatchRow &match : s.matchTable) {
        if (match.record == s.currentRecordNumber)
            shown = int(titles.size());
        titles.push_back(match.title);
    }
    ctx.navigator.setResultList(titles);
    ctx.navigator.highlightResult(shown);
}

// Shows the note of a record as choosing its entry does, then puts the unsaved text back.
void showEditAt(Context &ctx, int record, const ShownEdit &edit)
{
    AppState &s = ctx.state;
    const int row = ctx.library.rowOf(record);
    // A record that no longer has a row shows nothing and leaves the current-note fields as they
    // were.
    if (row == 0)
        return;
    s.noteDirty = false;
    // Deselecting first makes the selection of row - 1 a change even when that entry was already
    // selected.
    if (ctx.navigator.selectedNote() == row - 1)
        ctx.navigator.selectNote(-1);
    ctx.navigator.selectNote(row - 1);
    s.currentRow = static_cast<int16_t>(row);
    s.currentRecordNumber = static_cast<int16_t>(record);
    // A clean edit, including the empty ShownEdit passed after a save, leaves the note as the
    // reload shows it.
    if (!edit.dirty)
        return;
    ctx.editor.setTitle(edit.title);
    ctx.editor.setBody(edit.body);
    s.noteDirty = true;
    s.titleChanged = edit.titleChanged;
    ctx.toolbar.setSaveButtonEnabled(true);
}

} // namespace

std::string recordsPanelText(const Library &library)
{
    // The count shown is lastRecordNumber minus one: with lastRecordNumber 13 the panel reads " 12
    // Records".
    return " " + std::to_string(library.lastRecordNumber() - 1) + " Records";
}

void showNotice(Context &ctx, const Notice &notice)
{
    ctx.prompter.ask(notice.text, notice.caption, Buttons::Ok);
}

void reportWriteFailure(Context &ctx, const StoreError &error, const std::string &what)
{
    showNotice(ctx, writeFailure(error, what));
}

void showFirstNote(Context &ctx)
{
    AppState &s = ctx.state;
    Library &lib = ctx.library;
    // An empty table shows no note and clears the list's selection.
    if (lib.table().empty()) {
        showNoNote(ctx);
        ctx.navigator.selectNote(-1);
        return;
    }
    s.currentRow = 1;
    s.currentRecordNumber = lib.table().front().recordNumber;
    // The boxes now show the stored note: nothing to save when the list shows it.
    showNoteTexts(ctx, lib.table().front().title.str(), lib.bodyToShow(1));
    if (ctx.navigator.selectedNote() == 0)
        ctx.navigator.selectNote(-1);
    ctx.navigator.selectNote(0);
}

void listTableAndShowFirstNote(Context &ctx)
{
    ctx.state.noteDirty = false;
    ctx.navigator.setNoteList(ctx.library.table());
    ctx.status.setRecordsPanel(recordsPanelText(ctx.library));
    showFirstNote(ctx);
}

void loadLibrary(Context &ctx)
{
    ctx.state.noteDirty = false;
    try {
        ctx.library.load();
    } catch (const StoreError &) {
        ctx.navigator.setNoteList(ctx.library.table());
        throw;
    }
    listTableAndShowFirstNote(ctx);
}

void followRowChange(Context &ctx, const RowChange &change)
{
    AppState &s = ctx.state;
    const RecordTable &table = ctx.library.table();
    // Table rows count from 1 and navigator entries from 0, hence each - 1 below.
    const auto titleAt = [&](int row) { return table[size_t(row - 1)].title.str(); };
    switch (change.kind) {
    case RowChange::Kind::None:
        // None with a positive from is a note that stayed at its row; its entry is rewritten in
        // place with its current title.
        if (change.from > 0)
            ctx.navigator.moveNote(change.from - 1, change.from - 1, titleAt(change.from));
        break;
    case RowChange::Kind::Moved:
        ctx.navigator.moveNote(change.from - 1, change.to - 1, titleAt(change.to));
        break;
    case RowChange::Kind::Inserted:
        ctx.navigator.insertNote(change.to - 1, titleAt(change.to));
        break;
    case RowChange::Kind::Removed:
        ctx.navigator.removeNote(change.from - 1);
        break;
    case RowChange::Kind::Reordered:
        // Reordered gives no single row to follow, so the whole table is listed again.
        ctx.navigator.setNoteList(table);
        break;
    }
    // currentRow is looked up again by record, because any kind of change can shift the shown
    // note's row.
    s.currentRow = static_cast<int16_t>(ctx.library.rowOf(s.currentRecordNumber));
    if (ctx.navigator.resultListVisible())
        followRowsInMatches(ctx);
}

ShownEdit takeShownEdit(const Context &ctx)
{
    return { ctx.state.noteDirty, ctx.state.titleChanged, ctx.editor.title(), ctx.editor.body() };
}

void showReloadedTable(Context &ctx, const ReloadedTable &reloaded, const ShownEdit &edit)
{
    ctx.navigator.setNoteList(ctx.library.table());
    ctx.status.setRecordsPanel(recordsPanelText(ctx.library));
    if (reloaded.record != 0) {
        showEditAt(ctx, reloaded.record, edit);
        return;
    }
    try {
        showFirstNote(ctx);
    } catch (const StoreError &) {
        // The list shows what the file holds; a note is shown when it is chosen.
    }
}

bool saveCurrentNote(Context &ctx)
{
    AppState &s = ctx.state;
    // A clean note, or no current record, has nothing to write. This counts as success so that
    // callers go on.
    if (!s.noteDirty || s.currentRecordNumber == 0)
        return true;
    const SavedNote saved = ctx.library.saveNote(
        { s.currentRecordNumber, ctx.editor.title(), ctx.editor.body(), s.titleChanged });
    if (saved.failure) {
        showNotice(ctx, *saved.failure);
        return false;
    }
    s.currentRecordNumber = static_cast<int16_t>(saved.record);
    // Once a note is saved in the temporary library, tempNoteSaved stays set until openTempLibrary
    // clears it. offerToLeaveLibrary reads it to warn before leaving.
    s.tempNoteSaved = s.tempNoteSaved || ctx.library.paths().fileTitle == TEMP_LIBRARY_TITLE;
    markNoteUnchanged(ctx);
    ctx.toolbar.setSaveButtonEnabled(false);
    followRowChange(ctx, saved.row);
    // A notice means the save read the table again. The saved note is reselected by record with an
    // empty ShownEdit, so no unsaved text is restored.
    if (saved.notice) {
        // The table was read again: the saved note is shown as the file holds it now.
        showEditAt(ctx, saved.record, {});
        showNotice(ctx, *saved.notice);
    } else {
        ctx.navigator.highlightNote(s.currentRow - 1);
    }
    ctx.status.setRecordsPanel(recordsPanelText(ctx.library));
    return true;
}

bool addNote(Context &ctx)
{
    AppState &s = ctx.state;
    Library &lib = ctx.library;
    // With a read-only library the model's addNote is called only for its failure notice, and the
    // dirty note is not saved first.
    if (!lib.readOnlyReason().empty()) {
        showNotice(ctx, *lib.addNote(s.newNoteCategory).failure);
        return false;
    }
    // A dirty note is saved before the blank one replaces it; a failed save cancels the add.
    if (s.noteDirty && !saveCurrentNote(ctx))
        return false;
    // The count is taken before the add. When the model dropped the earlier untitled note, its
    // entry, the last one, can then be removed.
    const int listed = ctx.navigator.noteListCount();
    const AddedNote added = lib.addNote(s.newNoteCategory);
    if (added.failure) {
        if (added.dropped)
            ctx.navigator.removeNote(listed - 1);
        showNotice(ctx, *added.failure);
        return false;
    }
    s.currentRecordNumber = static_cast<int16_t>(added.record);
    // The earlier added note and the new one are both untitled at the end of the list.
    if (!added.dropped || added.change.kind != RowChange::Kind::Inserted)
        followRowChange(ctx, added.change);
    // currentRow comes from the model's answer, whether or not followRowChange ran.
    s.currentRow = static_cast<int16_t>(added.row);
    ctx.navigator.highlightNote(added.row - 1);
    ctx.editor.hideAttachmentTrees();
    ctx.editor.fillAttachmentTrees();
    showNoteTexts(ctx, "", "");
    ctx.editor.focusTitle();
    s.selectedFileName.clear();
    ctx.editor.hidePreview();
    return true;
}

bool deleteNote(Context &ctx)
{
    AppState &s = ctx.state;
    if (s.currentRecordNumber == 0) {
        ctx.prompter.ask("Please select a record", "Error", Buttons::Ok);
        return false;
    }
    // Counted before the delete so that a dropped blank note's entry, the last one, can be found
    // afterwards.
    const int listed = ctx.navigator.noteListCount();
    const DeletedNote deleted = [&] {
        // BusyWhile holds ctx.busy only while the model deletes, ending when the lambda returns.
        const BusyWhile busy(ctx.busy);
        return ctx.library.deleteNote(s.currentRecordNumber);
    }();
    // Cleared before the outcome is checked, so a failed delete also leaves no current record.
    s.currentRecordNumber = 0;
    if (deleted.failure) {
        // A failure after the model reread the table still relists it and shows its first note
        // before the notice.
        if (deleted.change.kind == RowChange::Kind::Reordered)
            showReloadedTable(ctx, {}, {});
        showNotice(ctx, *deleted.failure);
        return false;
    }
    // An added note never typed into went with the deletion: it stood last.
    if (deleted.droppedNew && deleted.change.kind == RowChange::Kind::Removed)
        ctx.navigator.removeNote(listed - 1);
    followRowChange(ctx, deleted.change);
    showNoteTexts(ctx, "", "");
    ctx.status.setRecordsPanel(recordsPanelText(ctx.library));
    try {
        showFirstNote(ctx);
    } catch (const StoreError &) {
        // The list shows what the file holds; a note is shown when it is chosen.
    }
    // The model's notice comes after the new first note is on screen.
    if (deleted.notice)
        showNotice(ctx, *deleted.notice);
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
    // Same guard as saveCurrentNote: with nothing to save, the caller goes on without a question.
    if (!ctx.state.noteDirty || ctx.state.currentRecordNumber == 0)
        return true;
    switch (
        ctx.prompter.ask("Save changes to the current note?", "Kestrane", Buttons::YesNoCancel)) {
    case Answer::Yes:
        return saveCurrentNote(ctx);
    case Answer::No:
        return true;
    // Cancel, or any other answer, stops the caller.
    default:
        return false;
    }
}

bool recordNoteFolder(Context &ctx, const std::string &folderName)
{
    AppState &s = ctx.state;
    // The boxes' text is captured before the model may read the table again.
    const ShownEdit edit = takeShownEdit(ctx);
    ReloadedTable reloaded;
    const auto failure
        = ctx.library.recordFolder({ s.currentRecordNumber, s.noteDirty }, folderName, reloaded);
    // A reread table is relisted even when recording the folder failed, so the list matches the
    // file before the failure is shown.
    if (reloaded.reloaded)
        showReloadedTable(ctx, reloaded, edit);
    if (failure) {
        showNotice(ctx, *failure);
        return false;
    }
    return true;
}

namespace {

bool reloadWhenChanged(Context &ctx, bool force)
{
    AppState &s = ctx.state;
    const ShownEdit edit = takeShownEdit(ctx);
    // Taken before the reload. The warning below is only for a note that was not already new but
    // was kept as new.
    const bool isNew = ctx.library.isNewNote(s.currentRecordNumber);
    const ReloadedTable reloaded
        = ctx.library.reloadIfChanged({ s.currentRecordNumber, s.noteDirty }, force);
    if (!reloaded.reloaded)
        return false;
    showReloadedTable(ctx, reloaded, edit);
    ctx.status.setNotesPanel(kReloadedMessage);
    if (reloaded.keptAsNew && !isNew)
        ctx.prompter.ask("Another program changed or deleted the note you were editing. "
                         "Your text is kept here and will be saved as a new note.",
                         "Kestrane", Buttons::Ok);
    return true;
}

} // namespace

bool reloadIfChanged(Context &ctx)
{
    // With force false, the model itself decides whether the file changed.
    return reloadWhenChanged(ctx, false);
}

bool reloadChangedLibrary(Context &ctx)
{
    // With force true, the table is read again without comparing.
    return reloadWhenChanged(ctx, true);
}

} // namespace kestrane
