/*
 * Dialog actions for notes kept after deletion. Opening fills the view with each kept note's
 * deletion minute and title, then shows the dialog. Restoring and removing act on the note chosen
 * in the view, asking for a choice when none is made, and refill the list afterwards. Restoring
 * first offers to save the shown note, then puts the kept note back into the library while busy,
 * follows the row change and selects the restored record.
 */
#include "shell/DeletedNotesDialog.h"

#include "exchange/RestoreNote.h"
#include "shell/KeptNotesCommands.h"
#include "shell/Navigator.h"
#include "shell/Notes.h"
#include "store/KeptNotes.h"

namespace kestrane {
namespace {

// Lists the kept notes again; tells what could not be read.
void fillList(Context &ctx, DeletedNotesView &view)
{
    const KeptNotesListing listing = listKeptNotes(ctx.library.paths());
    std::vector<DeletedNoteLine> lines;
    for (const KeptNoteEntry &note : listing.notes)
        lines.push_back({ note.id, localMinute(note.deletedAt) + "   " + note.title });
    view.showNotes(lines, NO_DELETED_NOTES);
    if (listing.notice)
        showNotice(ctx, *listing.notice);
}

// Gives back the chosen id, or nothing after asking the user to select one; callers stop on
// nothing.
std::optional<uint32_t> chosenOrAsk(Context &ctx, const DeletedNotesView &view)
{
    const std::optional<uint32_t> id = view.chosenNote();
    if (!id)
        ctx.prompter.ask("Please select a deleted note", "Error", Buttons::Ok);
    return id;
}

} // namespace

void openDeletedNotes(Context &ctx, DeletedNotesView &view)
{
    fillList(ctx, view);
    view.showDialog();
}

bool restoreChosenNote(Context &ctx, DeletedNotesView &view)
{
    const std::optional<uint32_t> id = chosenOrAsk(ctx, view);
    if (!id || !offerToSaveChanges(ctx))
        return false;
    const AppendedNote restored = [&] {
        const BusyWhile busy(ctx.busy);
        return restoreKeptNote(ctx.library, *id);
    }();
    // Record 0 means nothing came back; a reordered table is still shown again before any failure
    // is told.
    if (restored.record == 0) {
        if (restored.change.kind == RowChange::Kind::Reordered)
            showReloadedTable(ctx, {}, {});
        if (restored.failure)
            showNotice(ctx, *restored.failure);
        return false;
    }
    followRowChange(ctx, restored.change);
    ctx.status.setRecordsPanel(recordsPanelText(ctx.library));
    // rowOf counts rows from 1, the navigator from 0.
    ctx.navigator.selectNote(chooseNote(ctx, ctx.library.rowOf(restored.record) - 1));
    fillList(ctx, view);
    if (restored.failure)
        showNotice(ctx, *restored.failure);
    return true;
}

bool removeChosenNote(Context &ctx, DeletedNotesView &view)
{
    const std::optional<uint32_t> id = chosenOrAsk(ctx, view);
    if (!id)
        return false;
    const auto failure = removeKeptNotes(ctx.library.paths(), *id);
    fillList(ctx, view);
    if (failure)
        showNotice(ctx, *failure);
    // True only when the removal reports no failure.
    return !failure;
}

} // namespace kestrane
