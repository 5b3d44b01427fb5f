#include "shell/Navigator.h"

#include "attachments/AttachmentPanels.h"
#include "formats/Cp1252.h"
#include "formats/Text.h"
#include "search/Search.h"
#include "state/NoteShown.h"
#include "store/LibraryCheck.h"
#include "store/NoteBodies.h"
#include "store/Notes.h"

namespace kestrane {
namespace {

int16_t recordNumberAt(const AppState &s, int row)
{
    return row >= 1 && row <= int(s.recordTable.size())
        ? s.recordTable[size_t(row - 1)].recordNumber
        : int16_t(0);
}

// The row that holds record n now (0 when none does).
int rowOfRecord(const AppState &s, int16_t n)
{
    for (size_t i = 0; i < s.recordTable.size(); ++i)
        if (s.recordTable[i].recordNumber == n)
            return int(i) + 1;
    return 0;
}

// The body of a row's note. When another program changed the library, it is loaded again
// first, and row becomes the row that holds the same record now (0 when none does).
std::string readBodyToShow(Context &ctx, int &row)
{
    try {
        return bodyToShow(ctx.state, row);
    } catch (const LibraryChanged &) {
        const int16_t record = ctx.state.recordTable[size_t(row - 1)].recordNumber;
        reloadChangedLibrary(ctx);
        row = rowOfRecord(ctx.state, record);
    }
    return row == 0 ? std::string() : bodyToShow(ctx.state, row);
}

// Shows the note of a row. False when its body could not be read (the user was told why).
bool showRow(Context &ctx, int row)
{
    AppState &s = ctx.state;
    std::string body;
    try {
        body = readBodyToShow(ctx, row);
    } catch (const StoreError &error) {
        ctx.prompter.ask("The note could not be read.\n" + utf8ToCp1252(error.what()), "Error",
                         Buttons::Ok);
        return false;
    }
    if (row == 0)
        return false;
    const RecordRow &record = s.recordTable[size_t(row - 1)];
    s.currentRow = static_cast<int16_t>(row);
    s.currentRecordNumber = record.recordNumber;
    showNoteTexts(ctx, trimBlanks(record.title), body);
    return true;
}

// The match entry whose row holds record n now (-1 when none does).
int matchOfRecord(const AppState &s, int16_t n)
{
    for (size_t i = 0; i < s.matchTable.size(); ++i)
        if (recordNumberAt(s, s.matchTable[i].row) == n)
            return int(i);
    return -1;
}

} // namespace

int chooseNote(Context &ctx, int entry)
{
    AppState &s = ctx.state;
    // Saving a changed title sorts the list again: the chosen note is found by its record.
    const int16_t chosen = recordNumberAt(s, entry + 1);
    // A note that cannot be written stays shown, so nothing typed is lost.
    if (s.noteDirty && !saveShownNote(ctx))
        return s.currentRow - 1;
    const int row = chosen == 0 ? 0 : rowOfRecord(s, chosen);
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
    const int16_t chosen = listed ? recordNumberAt(s, s.matchTable[size_t(entry)].row) : 0;
    if (s.noteDirty && !saveShownNote(ctx))
        return matchOfRecord(s, s.currentRecordNumber);
    // Saving a changed title filters the list again: the chosen note is found by its record.
    const int match = chosen == 0 ? -1 : matchOfRecord(s, chosen);
    if (match < 0 || !showRow(ctx, s.matchTable[size_t(match)].row))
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
    if (!s.recordTable.empty() && showRow(ctx, 1)) {
        // The boxes show the stored note: choosing its entry must not save it back.
        s.noteDirty = false;
        ctx.toolbar.setSaveButtonEnabled(false);
        ctx.navigator.selectNote(0);
    }
    ctx.status.setNotesPanel("All records are displayed.");
    s.selectedCategoryName = ALL_RECORDS;
    if (!s.recordTable.empty())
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
        else if (ctx.state.currentRecordNumber != recordNumberAt(ctx.state, 1))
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
    const AppState &s = ctx.state;
    const bool resorts = s.noteDirty && s.titleChanged && s.currentRecordNumber != 0;
    if (!saveCurrentNote(ctx))
        return false;
    if (resorts && ctx.navigator.resultListVisible())
        filterByCategory(ctx);
    return true;
}

bool deleteShownNote(Context &ctx, bool confirm)
{
    const bool deleted = confirm ? confirmAndDeleteNote(ctx) : deleteNote(ctx);
    if (deleted && ctx.navigator.resultListVisible())
        filterByCategory(ctx);
    return deleted;
}

} // namespace kestrane
