#include "shell/Navigator.h"

#include "search/Search.h"
#include "store/Notes.h"
#include "store/Text.h"

namespace kestrane {
namespace {

void showRow(Context &ctx, int row)
{
    AppState &s = ctx.state;
    const RecordRow &record = s.recordTable[size_t(row - 1)];
    s.currentRow = static_cast<int16_t>(row);
    s.currentRecordNumber = record.recordNumber;
    ctx.editor.setTitle(trimBlanks(record.title));
    ctx.editor.setBody(record.body);
    s.titleChanged = false;
}

} // namespace

void chooseNote(Context &ctx, int entry)
{
    AppState &s = ctx.state;
    // A note that cannot be written stays shown, so nothing typed is lost.
    if (s.noteDirty && !saveCurrentNote(ctx))
        return;
    if (entry < 0 || entry >= int(s.recordTable.size()))
        return;
    showRow(ctx, entry + 1);
    ctx.editor.hidePreview();
    ctx.editor.fillAttachmentTrees();
    s.noteDirty = false;
    ctx.frame.hideModuleWindows();
    ctx.editor.setVisible(true);
    ctx.frame.updateToolbar(0);
    s.selectedModule = 0;
}

void chooseMatch(Context &ctx, int entry)
{
    AppState &s = ctx.state;
    if (s.noteDirty && !saveCurrentNote(ctx))
        return;
    if (entry < 0 || entry >= int(s.matchTable.size()))
        return;
    const int row = s.matchTable[size_t(entry)].row;
    if (row < 1 || row > int(s.recordTable.size()))
        return;
    showRow(ctx, row);
    ctx.editor.fillAttachmentTrees();
    s.noteDirty = false;
    ctx.frame.hideModuleWindows();
    ctx.editor.setVisible(true);
}

void chooseCategory(Context &ctx, const std::string &nodeText)
{
    AppState &s = ctx.state;
    if (s.noteDirty && !saveCurrentNote(ctx))
        return;
    ctx.frame.setSearchText("");
    const std::string name = trimBlanks(nodeText);
    s.categoryFilter = name;
    s.newNoteCategory = name;
    if (name != ALL_RECORDS) {
        // Showing the first match fills the note's attachment trees.
        filterByCategory(ctx);
        return;
    }
    ctx.navigator.showNoteList();
    if (!s.recordTable.empty()) {
        showRow(ctx, 1);
        ctx.navigator.selectNote(0);
        s.noteDirty = false;
    }
    ctx.frame.setNotesPanel("All records are displayed.");
    s.selectedCategoryName = ALL_RECORDS;
    if (!s.recordTable.empty())
        ctx.editor.fillAttachmentTrees();
}

} // namespace kestrane
