#include "shell/Navigator.h"

#include "formats/StoredText.h"
#include "formats/Text.h"
#include "shell/AttachmentPanels.h"
#include "shell/Notes.h"
#include "shell/ResultList.h"
#include "state/NoteShown.h"
#include "store/NoteBodies.h"

namespace kestrane {
namespace {

int16_t recordNumberAt(const Library &lib, int row)
{
    return row >= 1 && row <= int(lib.table().size()) ? lib.table()[size_t(row - 1)].recordNumber
                                                      : int16_t(0);
}

// The body of a row's note. When another program changed the library, it is loaded again
// first, and row becomes the row that holds the same record now (0 when none does).
std::string readBodyToShow(Context &ctx, int &row)
{
    try {
        return ctx.library.bodyToShow(row);
    } catch (const LibraryChanged &) {
        const int16_t record = ctx.library.table()[size_t(row - 1)].recordNumber;
        reloadChangedLibrary(ctx);
        row = ctx.library.rowOf(record);
    }
    return row == 0 ? std::string() : ctx.library.bodyToShow(row);
}

// Shows the note of a row. False when its body could not be read (the user was told why).
bool showRow(Context &ctx, int row)
{
    AppState &s = ctx.state;
    std::string body;
    try {
        body = readBodyToShow(ctx, row);
    } catch (const StoreError &error) {
        ctx.prompter.ask("The note could not be read.\n" + utf8ToStored(error.what()), "Error",
                         Buttons::Ok);
        return false;
    }
    if (row == 0)
        return false;
    const RecordRow &record = ctx.library.table()[size_t(row - 1)];
    s.currentRow = static_cast<int16_t>(row);
    s.currentRecordNumber = record.recordNumber;
    showNoteTexts(ctx, trimBlanks(record.title), body);
    return true;
}

// The match entry of record n (-1 when none is).
int matchOfRecord(const AppState &s, int16_t n)
{
    for (size_t i = 0; i < s.matchTable.size(); ++i)
        if (s.matchTable[i].record == n)
            return int(i);
    return -1;
}

} // namespace

int chooseNote(Context &ctx, int entry)
{
    AppState &s = ctx.state;
    // Saving a changed title sorts the list again: the chosen note is found by its record.
    const int16_t chosen = recordNumberAt(ctx.library, entry + 1);
    // A note that cannot be written stays shown, so nothing typed is lost.
    if (s.noteDirty && !saveShownNote(ctx))
        return s.currentRow - 1;
    const int row = chosen == 0 ? 0 : ctx.library.rowOf(chosen);
    if (row == 0 || !showRow(ctx, row))
        return s.currentRow - 1;
    ctx.editor.hidePreview();
    ctx.editor.fillAttachmentTrees();
    s.noteDirty = false;
    ctx.frame.hideModuleWindows();
    ctx.editor.setVisible(true);
    ctx.toolbar.updateToolbar(0);
    s.selectedModule = 0;
    return row - 1;
}

int chooseMatch(Context &ctx, int entry)
{
    AppState &s = ctx.state;
    const bool listed = entry >= 0 && entry < int(s.matchTable.size());
    const int16_t chosen = listed ? s.matchTable[size_t(entry)].record : int16_t(0);
    if (s.noteDirty && !saveShownNote(ctx))
        return matchOfRecord(s, s.currentRecordNumber);
    // Saving a changed title filters the list again: the chosen note is found by its record.
    const int match = chosen == 0 ? -1 : matchOfRecord(s, chosen);
    if (match < 0 || !showRow(ctx, ctx.library.rowOf(chosen)))
        return matchOfRecord(s, s.currentRecordNumber);
    ctx.editor.fillAttachmentTrees();
    // The note is only shown: the boxes' change marks do not make it one to save.
    s.noteDirty = false;
    ctx.toolbar.setSaveButtonEnabled(false);
    ctx.frame.hideModuleWindows();
    ctx.editor.setVisible(true);
    chooseFirstFile(ctx);
    return match;
}

void chooseCategory(Context &ctx, const std::string &nodeText)
{
    AppState &s = ctx.state;
    if (s.noteDirty && !saveShownNote(ctx))
        return;
    ctx.searchBox.setSearchText("");
    const std::string name = trimBlanks(nodeText);
    s.categoryFilter = name;
    s.newNoteCategory = name;
    if (name != ALL_RECORDS) {
        // Showing the first match fills the note's attachment trees.
        filterByCategory(ctx);
        return;
    }
    ctx.navigator.showNoteList();
    if (!ctx.library.table().empty() && showRow(ctx, 1)) {
        // The boxes show the stored note: choosing its entry must not save it back.
        s.noteDirty = false;
        ctx.toolbar.setSaveButtonEnabled(false);
        ctx.navigator.selectNote(0);
    }
    ctx.status.setNotesPanel("All records are displayed.");
    s.selectedCategoryName = ALL_RECORDS;
    if (!ctx.library.table().empty())
        ctx.editor.fillAttachmentTrees();
}

void resetSearch(Context &ctx)
{
    // The messages panel keeps its text: showing the first note puts no counter there.
    const std::string message = ctx.status.notesPanelText();
    ctx.navigator.showNoteList();
    if (ctx.navigator.noteListCount() > 0) {
        // The first entry, already selected, is shown afresh only if another note is shown.
        if (ctx.navigator.selectedNote() != 0)
            ctx.navigator.selectNote(0);
        else if (ctx.state.currentRecordNumber != recordNumberAt(ctx.library, 1))
            chooseNote(ctx, 0);
    }
    ctx.searchBox.setSearchText("");
    ctx.status.setNotesPanel(message);
}

void resetSearchFromButton(Context &ctx)
{
    resetSearch(ctx);
    ctx.toolbar.setResetSearchEnabled(false);
    ctx.toolbar.setResetSearchActive(false);
}

bool saveShownNote(Context &ctx)
{
    return saveCurrentNote(ctx);
}

bool deleteShownNote(Context &ctx, bool confirm)
{
    const bool deleted = confirm ? confirmAndDeleteNote(ctx) : deleteNote(ctx);
    if (deleted && ctx.navigator.resultListVisible())
        filterByCategory(ctx);
    return deleted;
}

} // namespace kestrane
