/*
 * Drives the add-notes window: choosing or closing a source library, listing its notes and copying
 * the chosen one into the open library. openSourceLibrary either loads the source at once through
 * loadSourceLibrary or, for a protected source, sets passwordForMerge and leaves the loading to
 * the password prompt. withdrawSourcePrompt clears that flag and closes the prompt whenever the
 * source changes. chooseSourceNote stores the clicked entry in source.row and enables adding.
 * addChosenSourceNote disables adding again and checks that row before it copies.
 */
#include "shell/AddNotes.h"

#include "exchange/AddFromSource.h"
#include "exchange/SourceLibrary.h"
#include "formats/StoredText.h"
#include "shell/Notes.h"
#include "shell/OpenLibrary.h"
#include "shell/ResultList.h"

namespace kestrane {
namespace {

// A source chosen anew or closed ends a prompt still asking for the one before, which
// would otherwise check its answer against the open library.
void withdrawSourcePrompt(Context &ctx)
{
    // There is nothing to withdraw unless a source password prompt is pending, so a prompt asking
    // for the open library's own password is left alone.
    if (!ctx.state.passwordForMerge)
        return;
    ctx.state.passwordForMerge = false;
    ctx.passwordGate.closePasswordPrompt();
}

} // namespace

void chooseSourceLibrary(Context &ctx, AddNotesView &view)
{
    const auto chosen = ctx.files.chooseFileToOpen(
        { "Open", KESTRANE_FILE_FILTER, ctx.folders.programFolder() + "UserFiles/", "" });
    if (chosen)
        openSourceLibrary(ctx, view, *chosen);
}

bool openSourceLibrary(Context &ctx, AddNotesView &view, const std::string &path)
{
    AppState &s = ctx.state;
    withdrawSourcePrompt(ctx);
    // The old list and the Add button are cleared first, so each refusal below leaves the window
    // empty rather than still listing the previous source.
    view.setSourceTitles({});
    view.setAddEnabled(false);
    LibraryHeader header;
    try {
        // NotALibrary gets its own message, and any other StoreError is reported against the
        // source. Either way the call returns false.
        header = openSource(s.source, path);
    } catch (const NotALibrary &) {
        tellNotALibrary(ctx, path);
        return false;
    } catch (const StoreError &error) {
        showNotice(ctx, cannotReadSource(s.source, error.what()));
        return false;
    }
    if (header.isDamaged) {
        showNotice(ctx, cannotReadSource(s.source, header.readOnlyReason + "."));
        return false;
    }
    if (header.isProtected) {
        // The prompt's Submit loads the source once the right password is given.
        s.passwordAttempts = 0;
        s.passwordForMerge = true;
        ctx.passwordGate.askLibraryPassword(s.source.paths.fileTitle);
        return false;
    }
    return loadSourceLibrary(ctx, view);
}

bool loadSourceLibrary(Context &ctx, AddNotesView &view)
{
    SourceLibrary &source = ctx.state.source;
    try {
        loadSource(source);
    } catch (const StoreError &error) {
        showNotice(ctx, cannotReadSource(source, error.what()));
        return false;
    }
    std::vector<std::string> titles;
    titles.reserve(source.table.size());
    for (const RecordRow &row : source.table)
        titles.push_back(row.title.str());
    view.setSourceTitles(titles);
    if (!titles.empty())
        view.selectSourceEntry(0);
    if (ctx.navigator.resultListVisible())
        filterByCategory(ctx);
    return true;
}

void chooseSourceNote(Context &ctx, AddNotesView &view, int entry)
{
    SourceLibrary &source = ctx.state.source;
    if (entry < 0 || entry >= int(source.table.size()))
        return;
    // The list counts from 0 and source.row counts from 1, so entry 0 becomes row 1. The range
    // check above keeps the cast within the table's size.
    source.row = static_cast<int16_t>(entry + 1);
    view.setAddEnabled(true);
}

void closeSourceLibrary(Context &ctx, AddNotesView &view)
{
    withdrawSourcePrompt(ctx);
    ctx.state.source = {};
    view.setSourceTitles({});
    view.setAddEnabled(false);
}

bool addChosenSourceNote(Context &ctx, AddNotesView &view)
{
    AppState &s = ctx.state;
    // Adding is disabled before any check, so even a refused or failed add needs a new click in
    // the list.
    view.setAddEnabled(false);
    if (s.source.row < 1 || s.source.row > int(s.source.table.size()))
        return false;
    // An unsaved edit of the shown note is saved first; if saving fails, nothing is added.
    if (s.noteDirty && !saveCurrentNote(ctx))
        return false;
    const AddedFromSource from = [&] {
        const BusyWhile busy(ctx.busy);
        return addNoteFromSource(ctx.library, s.source, s.source.row, s.newNoteCategory);
    }();
    if (from.added.failure) {
        showNotice(ctx, *from.added.failure);
        return false;
    }
    followRowChange(ctx, from.added.change);
    // currentRow counts from 1 and the navigator counts from 0, so row 3 highlights item 2.
    ctx.navigator.highlightNote(s.currentRow - 1);
    ctx.status.setRecordsPanel(recordsPanelText(ctx.library));
    // Links that were left out are reported after the note was added, so the call still returns
    // true.
    if (!from.leftOutLinks.empty())
        showNotice(ctx, { utf8ToStored(leftOutLinksMessage(from.leftOutLinks)), "Add Notes" });
    return true;
}

} // namespace kestrane
