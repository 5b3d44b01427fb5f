/*
 * Carries out the category manager's commands between the shared AppState, the library file and a
 * CategoryManagerView that only displays. The record list is built from AppState's record table,
 * with rowMap_ mapping each shown row back to its record number and title; chooseRecord and assign
 * use that map to queue PendingAssignment entries, which save writes through writePending before
 * reloading the library. Deleting and renaming first check that the name box still shows the
 * selected category, and each command that changes notes ends by refilling the record list, which
 * also drops queued assignments and the clicked note.
 */
#include "categories/CategoryManager.h"

#include "categories/CategoryEdits.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "formats/Text.h"
#include "search/Search.h"
#include "state/StayOnTop.h"
#include "store/LibraryCheck.h"
#include "store/Notes.h"

#include <charconv>

namespace kestrane {
namespace {

constexpr const char *kSelectCategory = "Please select a category.";
constexpr const char *kSelectRecord = "Please select a record.";
constexpr const char *kDefaultCategory = "You cannot delete this default category.";
constexpr const char *kAssignCaption = "Assign Record";
constexpr const char *kAssignFailed = "The category assignments could not be saved.";
constexpr const char *kAssignLost = "Another program changed or deleted some of the notes "
                                    "being assigned; their assignments were not saved.";

} // namespace

CategoryManager::CategoryManager(Context &ctx, CategoryManagerView &view)
    : ctx_(ctx)
    , view_(view)
{ }

void CategoryManager::open()
{
    loadManagerCategories(ctx_, view_);
    fillRecordList();
}

void CategoryManager::clearPending()
{
    pending_.clear();
    pendingTitles_.clear();
    view_.setPendingTitles({});
}

void CategoryManager::fillRecordList()
{
    const AppState &s = ctx_.state;
    // Queued assignments are dropped together with the rows they were chosen from.
    clearPending();
    rowMap_.clear();
    // The list loses its selection with its items, so no note counts as clicked.
    selectedRecordNumber_ = 0;
    selectedRecordTitle_.clear();
    std::vector<ManagerListItem> items;
    // With lastRecordNumber below 2 the list is shown empty.
    if (s.lastRecordNumber >= 2) {
        items.reserve(s.recordTable.size());
        for (size_t r = 0; r < s.recordTable.size(); ++r) {
            const RecordRow &row = s.recordTable[r];
            rowMap_.push_back({ row.recordNumber, row.title.str() });
            // The third column is the row's position counted from 1, not the record number:
            // chooseRecord reads it back, so index "4" means rowMap_[3].
            items.push_back({ row.title.str(), row.category.str(), std::to_string(r + 1) });
        }
    }
    view_.setRecordItems(items);
}

void CategoryManager::selectCategory(int16_t position, const std::string &nodeText)
{
    AppState &s = ctx_.state;
    // position counts from 1; the trimmed name goes both to AppState and to selectedNodeName_,
    // which nameBoxShowsSelection compares against.
    const std::string name = trimBlanks(nodeText);
    view_.setNameBox(name, false);
    s.selectedCategoryIndex = position;
    s.selectedCategoryName = name;
    selectedNodeName_ = name;
    view_.setAssignCaption("Assign records to " + name);
    view_.setSelectedCategoryLabel(name, true);
    view_.setAssignEnabled(true);
}

void CategoryManager::startNewCategory()
{
    // Toggles the pressed look, but the name box is cleared, enabled and focused either way.
    view_.setNewCategoryPressed(!view_.newCategoryPressed());
    view_.setNameBox("", true);
    view_.focusNameBox();
}

void CategoryManager::addCategoryFromNameBox()
{
    // This addCategory reports no failure, so the manager relists from the file regardless and
    // then clears the name box.
    addCategory(ctx_, trimWhite(view_.nameBoxText()));
    loadManagerCategories(ctx_, view_);
    view_.setNewCategoryPressed(false);
    view_.setNameBox("", false);
}

bool CategoryManager::nameBoxShowsSelection(const std::string &name) const
{
    // Only selectCategory sets a position above 0, and it sets selectedNodeName_ at the same time.
    return ctx_.state.selectedCategoryIndex > 0 && name == selectedNodeName_;
}

void CategoryManager::deleteSelectedCategory()
{
    view_.setNewCategoryPressed(false);
    const std::string name = trimWhite(view_.nameBoxText());
    // A name typed over the selection would clear notes of a category other than the
    // one removed, so the name box must still show the selected category.
    if (!nameBoxShowsSelection(name)) {
        ctx_.prompter.ask(kSelectCategory, "Error", Buttons::Ok);
        return;
    }
    // ALL_RECORDS is refused before anything changes.
    if (name == ALL_RECORDS) {
        ctx_.prompter.ask(kDefaultCategory, "Error", Buttons::Ok);
        return;
    }
    // The busy state spans the edit; afterwards the record list is refilled and every sign of the
    // old selection is cleared.
    view_.setBusy(true);
    deleteCategory(ctx_, view_, ctx_.state.selectedCategoryIndex, name);
    fillRecordList();
    view_.setNameBox("", false);
    view_.setAssignCaption("");
    view_.setSelectedCategoryLabel("", false);
    view_.setBusy(false);
}

void CategoryManager::chooseRecord(const std::string &indexText)
{
    int row = 0;
    const auto [end, error]
        = std::from_chars(indexText.data(), indexText.data() + indexText.size(), row);
    // Only the whole text as a decimal number in 1..rowMap_.size() is taken; anything else, such
    // as "" or "3a", keeps the previous choice.
    if (error != std::errc() || end != indexText.data() + indexText.size() || row < 1
        || row > int(rowMap_.size()))
        return;
    selectedRecordNumber_ = rowMap_[size_t(row - 1)].recordNumber;
    selectedRecordTitle_ = rowMap_[size_t(row - 1)].title;
}

void CategoryManager::assign()
{
    const AppState &s = ctx_.state;
    // The category comes from AppState, so a name typed in the box without clicking a category is
    // not used.
    if (s.selectedCategoryName.empty()) {
        ctx_.prompter.ask(kSelectCategory, "Error", Buttons::Ok);
        return;
    }
    if (selectedRecordNumber_ == 0) {
        ctx_.prompter.ask(kSelectRecord, "Error", Buttons::Ok);
        return;
    }
    // A note assigned twice is queued twice; writePending writes in queue order, so the later
    // entry wins.
    pending_.push_back({ selectedRecordNumber_, s.selectedCategoryName });
    pendingTitles_.push_back(selectedRecordTitle_);
    view_.setPendingTitles(pendingTitles_);
}

bool CategoryManager::writePending()
{
    AppState &s = ctx_.state;
    const auto file = openForWriting(ctx_, kAssignFailed);
    if (!file)
        return false;
    try {
        // Another program may have changed or moved the clicked notes since they were
        // listed: then the table is loaded again and each is found by its bytes.
        const LibrarySnapshot listed = s.librarySnapshot;
        // Record 1 and each queued record are compared with the snapshot taken when the table was
        // listed; one mismatch is enough to reload once, and records are then looked up in the
        // fresh snapshot.
        bool changed = !fileMatches(*file, listed, { 1 });
        for (const PendingAssignment &entry : pending_)
            changed = changed || !fileMatches(*file, listed, { entry.recordNumber });
        if (changed)
            reloadKeepingNote(ctx_, *file);
        // listed was copied before any reload, so inFile counts slots as they were when the list
        // was built.
        const int inFile = int(listed.slotHashes.size());
        int lost = 0;
        for (const PendingAssignment &entry : pending_) {
            // A note added here and never written has no record to write.
            if (entry.recordNumber < 2 || entry.recordNumber > inFile)
                continue;
            // relocateRecord gives 0 when the note is no longer found; such entries are counted as
            // lost and not written.
            const int n = changed
                ? relocateRecord(listed, s.librarySnapshot, *file, entry.recordNumber)
                : entry.recordNumber;
            if (n == 0) {
                ++lost;
                continue;
            }
            NoteRecord record = file->readRecord(n);
            // Only the category field changes; the rest of the record is written back as it was
            // read.
            storeText(record.category, trimBlanks(entry.category), FieldKind::Shifted);
            file->writeRecord(n, record);
        }
        file->close();
        // Lost notes are reported only after the other assignments are written and the file is
        // closed.
        if (lost > 0)
            ctx_.prompter.ask(kAssignLost, "Kestrane", Buttons::Ok);
    } catch (const StoreError &error) {
        reportWriteFailure(ctx_, error, kAssignFailed);
        // pending_ is left as it is on failure, so the queue and the chosen category survive for
        // another save.
        return false;
    }
    return true;
}

void CategoryManager::save()
{
    AppState &s = ctx_.state;
    // Reloading the table replaces the note window's texts: an unsaved edit is kept first.
    if (s.noteDirty && !saveCurrentNote(ctx_))
        return;
    if (!writePending())
        return;
    // Cleared only after a successful write.
    s.selectedCategoryName.clear();
    clearPending();
    try {
        loadLibrary(ctx_);
    } catch (const StoreError &) {
        // The assignments are written; the list shows them from the next load.
    }
    fillRecordList();
    // The navigator's results are filtered again only while that list is on screen.
    if (ctx_.navigator.resultListVisible())
        filterByCategory(ctx_);
    view_.setSelectedCategoryLabel("", false);
    view_.setAssignCaption(kAssignCaption);
    s.noteDirty = false;
    frameOnTopAgain(ctx_);
}

void CategoryManager::requestRename()
{
    const AppState &s = ctx_.state;
    renameOldName_ = trimWhite(view_.nameBoxText());
    // The rename dialog opens only when the box still shows the selected category and that
    // category is not ALL_RECORDS.
    if (!renameOldName_.empty() && nameBoxShowsSelection(renameOldName_)
        && renameOldName_ != ALL_RECORDS) {
        view_.openRenameDialog(view_.nameBoxText());
        return;
    }
    // Picks the message: the default category, or no valid selection.
    const bool defaultCategory = s.selectedCategoryIndex > 0 && renameOldName_ == ALL_RECORDS;
    ctx_.prompter.ask(defaultCategory ? kDefaultCategory : kSelectCategory, "Error", Buttons::Ok);
}

void CategoryManager::finishRename(const std::string &newName)
{
    AppState &s = ctx_.state;
    // The dialog does not block the manager: the selection may have changed meanwhile.
    const std::string shown = trimWhite(view_.nameBoxText());
    // renameOldName_ is what the box showed when the dialog opened; any other text now refuses the
    // rename.
    if (renameOldName_.empty() || shown != renameOldName_ || !nameBoxShowsSelection(shown)
        || shown == ALL_RECORDS) {
        ctx_.prompter.ask(kSelectCategory, "Error", Buttons::Ok);
        return;
    }
    // An unsaved note is saved first; if that fails, nothing is renamed.
    if (s.noteDirty && !saveCurrentNote(ctx_))
        return;
    view_.setBusy(true);
    // Only the new name is trimmed here; renameOldName_ is passed as it was taken from the box,
    // and notes are matched against it exactly.
    renameCategory(ctx_, view_, s.selectedCategoryIndex, renameOldName_, trimWhite(newName));
    fillRecordList();
    // Nothing is selected any more: the old name must not stay on show.
    view_.setNameBox("", false);
    view_.setAssignCaption("");
    view_.setSelectedCategoryLabel("", false);
    view_.setBusy(false);
}

} // namespace kestrane
