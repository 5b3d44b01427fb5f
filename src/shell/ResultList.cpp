#include "shell/ResultList.h"

#include "formats/StoredText.h"
#include "formats/Text.h"
#include "search/Search.h"
#include "shell/Notes.h"
#include "state/NoteShown.h"
#include "store/NoteBodies.h"

#include <vector>

namespace kestrane {
namespace {

std::vector<std::string> titlesOf(const MatchTable &matches)
{
    std::vector<std::string> titles;
    titles.reserve(matches.size());
    for (const MatchRow &match : matches)
        titles.push_back(match.title);
    return titles;
}

// The full list highlights the note the boxes show, or nothing when no note is current.
void highlightShownNote(Context &ctx)
{
    const int row = ctx.library.rowOf(ctx.state.currentRecordNumber);
    if (ctx.navigator.selectedNote() != row - 1)
        ctx.navigator.selectNote(row - 1);
}

// The matches of the search key in the library as its file holds it now.
MatchTable currentMatches(Context &ctx)
{
    try {
        return findMatches(ctx.library, ctx.state.searchKey);
    } catch (const LibraryChanged &) {
        reloadChangedLibrary(ctx);
    }
    return findMatches(ctx.library, ctx.state.searchKey);
}

} // namespace

void filterByCategory(Context &ctx)
{
    AppState &s = ctx.state;
    ctx.navigator.setResultList({});
    if (ctx.library.lastRecordNumber() < 2)
        return;
    s.matchTable = filterMatches(ctx.library, s.categoryFilter);
    ctx.navigator.setResultList(titlesOf(s.matchTable));
    ctx.navigator.showResultList();
    if (!s.matchTable.empty()) {
        ctx.navigator.selectResult(0);
    } else {
        showNoNote(ctx);
        ctx.editor.hideAttachmentTrees();
        ctx.toolbar.setSaveButtonEnabled(false);
    }
    ctx.status.setNotesPanel("There are " + std::to_string(s.matchTable.size()) + " records in the "
                             + s.categoryFilter + " category");
}

void searchNotes(Context &ctx)
{
    AppState &s = ctx.state;
    // The search looks at the table as saved, and showing its first match must not save
    // underneath the new result list.
    if (s.noteDirty && !saveCurrentNote(ctx))
        return;
    ctx.navigator.setResultList({});
    if (ctx.library.lastRecordNumber() < 2)
        return;
    try {
        const BusyWhile busy(ctx.busy);
        s.matchTable = currentMatches(ctx);
    } catch (const StoreError &error) {
        ctx.prompter.ask("The search could not be completed.\n" + utf8ToStored(error.what()),
                         "Error", Buttons::Ok);
        return;
    }
    const std::vector<std::string> titles = titlesOf(s.matchTable);
    const std::string found
        = "The search found " + std::to_string(titles.size()) + " matching records.";
    if (!titles.empty()) {
        ctx.navigator.setResultList(titles);
        ctx.navigator.showResultList();
        ctx.navigator.selectResult(0);
        ctx.status.setNotesPanel(found);
    } else {
        // The panel speaks of this search before its message stands over the window.
        ctx.status.setNotesPanel(found);
        ctx.prompter.ask("Sorry! Search key not found.", "Kestrane", Buttons::Ok);
        // The whole note list is back, with the note that was shown: the panel says so.
        ctx.navigator.showNoteList();
        highlightShownNote(ctx);
        ctx.status.setNotesPanel("All records are displayed.");
    }
    ctx.toolbar.setResetSearchActive(!ctx.searchBox.searchText().empty());
}

void searchFromEnter(Context &ctx)
{
    ctx.toolbar.setResetSearchEnabled(true);
    ctx.toolbar.setResetSearchActive(true);
    const std::string key = removeAll(ctx.searchBox.searchText(), "\r\n");
    ctx.searchBox.setSearchText(key);
    ctx.state.searchKey = key;
    searchNotes(ctx);
}

void searchFromLabel(Context &ctx)
{
    ctx.state.searchKey = trimBlanks(ctx.searchBox.searchText());
    ctx.toolbar.setResetSearchEnabled(true);
    ctx.toolbar.setResetSearchActive(true);
    searchNotes(ctx);
}

void searchFromMenu(Context &ctx)
{
    ctx.state.searchKey = trimBlanks(ctx.searchBox.searchText());
    searchNotes(ctx);
}

} // namespace kestrane
