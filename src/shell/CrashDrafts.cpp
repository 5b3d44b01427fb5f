#include "shell/CrashDrafts.h"

#include "formats/StoreError.h"
#include "formats/Text.h"
#include "shell/DraftKeeper.h"
#include "shell/Navigator.h"
#include "shell/NoteWindow.h"
#include "shell/Notes.h"
#include "store/NoteBodies.h"

#include <optional>
#include <vector>

namespace kestrane {
namespace {

// The record that still holds the draft's note as it was on disk when the edit began,
// nearest its old number (another program may have moved it); 0 when none does. The whole
// record is compared, body included: a note another program changed in any way comes back
// as a new note rather than being written over.
int recordOfDraft(const Library &lib, const NoteDraft &draft)
{
    if (draft.isNew || draft.recordHash == 0)
        return 0;
    const RecordTable &table = lib.table();
    std::vector<int> rowOf(lib.snapshot().slotHashes.size() + 1, 0);
    for (size_t i = 0; i < table.size(); ++i)
        if (size_t(table[i].recordNumber) < rowOf.size())
            rowOf[size_t(table[i].recordNumber)] = int(i) + 1;
    const int last = int(rowOf.size()) - 1;
    try {
        const NoteBodies bodies(lib);
        for (int distance = 0; distance <= std::max(draft.record, last); ++distance)
            for (int candidate : { draft.record - distance, draft.record + distance }) {
                if (candidate < 2 || candidate > last || rowOf[size_t(candidate)] == 0)
                    continue;
                std::optional<uint64_t> onDisk;
                bodies.body(rowOf[size_t(candidate)], onDisk);
                if (onDisk == draft.recordHash)
                    return candidate;
            }
    } catch (const StoreError &) {
        // The file cannot be compared: a new note never writes over one.
    }
    return 0;
}

// Shows the note of a row as choosing its entry does.
void showRow(Context &ctx, int row)
{
    if (ctx.navigator.selectedNote() == row - 1)
        ctx.navigator.selectNote(-1);
    ctx.navigator.selectNote(row - 1);
}

// The question names the note: by its stored title when the draft's note is still there,
// else by the draft's own title.
std::string restoreQuestion(const Library &lib, const NoteDraft &draft, int record)
{
    std::string title = draft.title;
    if (const int row = lib.rowOf(record))
        title = lib.table()[size_t(row - 1)].title.str();
    title = trimBlanks(title);
    const std::string named = title.empty() ? "a new note" : "the note \"" + title + "\"";
    return "Kestrane closed before " + named + " was saved. Restore the unsaved text?";
}

// Shows the draft's note (or a new note in its place) holding the draft's text as an
// unsaved edit: nothing is written until the user saves.
bool restoreDraft(Context &ctx, const NoteDraft &draft, int record)
{
    ctx.navigator.showNoteList();
    if (record) {
        showRow(ctx, ctx.library.rowOf(record));
    } else {
        if (!addNote(ctx)) {
            // The library is full: the draft waits for a later open.
            ctx.drafts.giveBack();
            return false;
        }
        ctx.library.setRowCategory(ctx.library.rowOf(ctx.state.currentRecordNumber),
                                   draft.category);
    }
    ctx.editor.setTitle(draft.title);
    onTitleEdited(ctx);
    ctx.editor.setBody(draft.body);
    onBodyEdited(ctx);
    return true;
}

} // namespace

void keepShownNoteDraft(Context &ctx)
{
    const AppState &s = ctx.state;
    const Library &lib = ctx.library;
    if (!s.noteDirty || s.currentRecordNumber == 0 || lib.paths().file.empty()) {
        ctx.drafts.noteSettled();
        return;
    }
    NoteDraft draft;
    draft.libraryPath = draftLibraryPath(lib.paths().file);
    draft.record = s.currentRecordNumber;
    draft.isNew = lib.isNewNote(s.currentRecordNumber);
    // The whole record as the window read it from the disk (kept when the note was shown
    // or last saved); without it the note comes back as a new one.
    const auto &whole = lib.snapshot().wholeHashes;
    if (const auto it = whole.find(draft.record); !draft.isNew && it != whole.end())
        draft.recordHash = it->second;
    const int row = lib.rowOf(draft.record);
    draft.category = row ? lib.table()[size_t(row - 1)].category.str() : s.newNoteCategory;
    draft.title = ctx.editor.title();
    draft.body = ctx.editor.body();
    try {
        ctx.drafts.keep(draft);
    } catch (const StoreError &) {
        // The text is still in the window; the next change writes the draft again.
    }
}

void offerLeftDrafts(Context &ctx)
{
    // A library that can only be read cannot take the draft back: it waits for an open
    // that can.
    const Library &lib = ctx.library;
    if (lib.paths().file.empty() || !lib.readOnlyReason().empty())
        return;
    // One draft an open: a restored edit stands unsaved in the window, and the next draft
    // must not take its place. The others wait for the next open.
    const auto draft = ctx.drafts.claimLeft(lib.paths().file);
    if (!draft)
        return;
    const int record = recordOfDraft(lib, *draft);
    if (ctx.prompter.ask(restoreQuestion(lib, *draft, record), "Kestrane", Buttons::YesNo)
        == Answer::Yes)
        restoreDraft(ctx, *draft, record);
    else
        ctx.drafts.noteSettled();
}

} // namespace kestrane
