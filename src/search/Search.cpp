#include "search/Search.h"

#include "formats/Cp1252.h"
#include "formats/Text.h"
#include "search/FoldedKey.h"
#include "search/NoteMatcher.h"
#include "state/NoteShown.h"
#include "store/LibraryCheck.h"
#include "store/NoteBodies.h"
#include "store/Notes.h"

#include <vector>

namespace kestrane {

bool containsFolded(std::string_view text, std::string_view key)
{
    return FoldedKey(key).foundIn(text);
}

void filterByCategory(Context &ctx)
{
    AppState &s = ctx.state;
    ctx.navigator.setResultList({});
    if (s.lastRecordNumber < 2)
        return;
    s.matchTable.clear();
    const FoldedKey key(s.categoryFilter);
    std::vector<std::string> titles;
    for (size_t r = 0; r < s.recordTable.size(); ++r) {
        const RecordRow &row = s.recordTable[r];
        if (key.foundIn(trimBlanks(row.category))) {
            s.matchTable.push_back({ int(r) + 1, row.title.str() });
            titles.push_back(row.title.str());
        }
    }
    ctx.navigator.setResultList(titles);
    ctx.navigator.showResultList();
    if (!titles.empty()) {
        ctx.navigator.selectResult(0);
    } else {
        showNoNote(ctx);
        ctx.editor.hideAttachmentTrees();
        ctx.toolbar.setSaveButtonEnabled(false);
    }
    ctx.status.setNotesPanel("There are " + std::to_string(titles.size()) + " records in the "
                             + s.categoryFilter + " category");
}

MatchTable findMatches(const AppState &state, std::string_view key)
{
    NoteMatcher matcher(key, state.libraryFolderPath);
    // The bodies come in file order; the matches are listed in table order.
    std::vector<char> found(state.recordTable.size(), 0);
    NoteBodies(state).forEachStored([&](int row, std::string_view stored) {
        found[size_t(row - 1)] = matcher.matches(state.recordTable[size_t(row - 1)], stored);
    });
    MatchTable matches;
    for (size_t r = 0; r < found.size(); ++r)
        if (found[r])
            matches.push_back({ int(r) + 1, state.recordTable[r].title.str() });
    return matches;
}

namespace {

// The full list highlights the note the boxes show, or nothing when no note is current.
void highlightShownNote(Context &ctx)
{
    const AppState &s = ctx.state;
    int entry = -1;
    for (size_t r = 0; r < s.recordTable.size(); ++r)
        if (s.currentRecordNumber != 0 && s.recordTable[r].recordNumber == s.currentRecordNumber)
            entry = int(r);
    if (ctx.navigator.selectedNote() != entry)
        ctx.navigator.selectNote(entry);
}

// The matches of the search key in the library as its file holds it now.
MatchTable currentMatches(Context &ctx)
{
    try {
        return findMatches(ctx.state, ctx.state.searchKey);
    } catch (const LibraryChanged &) {
        reloadChangedLibrary(ctx);
    }
    return findMatches(ctx.state, ctx.state.searchKey);
}

} // namespace

void searchNotes(Context &ctx)
{
    AppState &s = ctx.state;
    // The search looks at the table as saved, and showing its first match must not save
    // (and so reload and refilter) underneath the new result list.
    if (s.noteDirty && !saveCurrentNote(ctx))
        return;
    ctx.navigator.setResultList({});
    if (s.lastRecordNumber < 2)
        return;
    ctx.busy.setBusy(true);
    try {
        s.matchTable = currentMatches(ctx);
    } catch (const StoreError &error) {
        ctx.busy.setBusy(false);
        ctx.prompter.ask("The search could not be completed.\n" + utf8ToCp1252(error.what()),
                         "Error", Buttons::Ok);
        return;
    }
    ctx.busy.setBusy(false);
    std::vector<std::string> titles;
    titles.reserve(s.matchTable.size());
    for (const MatchRow &match : s.matchTable)
        titles.push_back(match.title);
    if (!titles.empty()) {
        ctx.navigator.setResultList(titles);
        ctx.navigator.showResultList();
        ctx.navigator.selectResult(0);
    } else {
        ctx.prompter.ask("Sorry! Search key not found.", "Kestrane", Buttons::Ok);
        ctx.navigator.showNoteList();
        highlightShownNote(ctx);
    }
    ctx.status.setNotesPanel("The search found " + std::to_string(titles.size())
                             + " matching records.");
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
