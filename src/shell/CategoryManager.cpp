/*
 * Keeps the navigator's and the manager's category trees in step with the category file, and
 * carries out the manager's buttons. Selecting a node stores its position and trimmed name in
 * AppState and in selectedNodeName_. Delete and rename go ahead only while the name box still
 * shows that name. The record list is built from the library table, and rowMap_ turns the list's
 * one-based Index column back into a record number and title. Assign adds to pending_ and
 * pendingTitles_, which Save hands to assignCategories. Delete and rename end in
 * showChangedCategories, which rereads both trees and empties the selection.
 */
#include "shell/CategoryManager.h"

#include "formats/CategoryFile.h"
#include "formats/Text.h"
#include "shell/Notes.h"
#include "state/StayOnTop.h"

#include <charconv>

namespace kestrane {
namespace {

constexpr const char *kSelectCategory = "Please select a category.";
constexpr const char *kSelectRecord = "Please select a record.";
constexpr const char *kDefaultCategory = "You cannot delete this default category.";
constexpr const char *kAssignCaption = "Assign Record";

// Pairs the shown note's record number with its unsaved flag, so that a category edit knows which
// note the note window holds and whether its text is unsaved.
ShownNote shownNote(const Context &ctx)
{
    return { ctx.state.currentRecordNumber, ctx.state.noteDirty };
}

} // namespace

// The count is stored narrowed to int16_t. Index 0 is what the rest of this file reads as "no
// category selected", since tree positions start at 1.
void loadNavigatorCategories(Context &ctx)
{
    AppState &s = ctx.state;
    const std::vector<std::string> names = categoryNamesOr(ctx.library.paths().categoryFile);
    s.categoryCount = static_cast<int16_t>(names.size());
    ctx.navigator.setCategoryNodes(categoryTreeNodes(names));
    s.selectedCategoryIndex = 0;
    s.selectedCategoryName.clear();
}

// Unlike the navigator's loader, a read failure returns before the count or the tree is touched.
// Assign stays disabled until selectCategory enables it.
void loadManagerCategories(Context &ctx, CategoryManagerView &manager)
{
    std::vector<std::string> names;
    try {
        names = readCategoryNames(ctx.library.paths().categoryFile);
    } catch (const StoreError &) {
        return;
    }
    ctx.state.categoryCount = static_cast<int16_t>(names.size());
    manager.setCategoryNodes(categoryTreeNodes(names));
    manager.setAssignEnabled(false);
}

// The table is redrawn before any message, and a failure is told even when the table was reloaded.
// A failure returns false and the notice is then not shown.
bool showNotesChanged(Context &ctx, const NotesChanged &changed)
{
    if (changed.reloaded.reloaded)
        showReloadedTable(ctx, changed.reloaded, takeShownEdit(ctx));
    else
        followRowChange(ctx, {});
    if (changed.failure) {
        showNotice(ctx, *changed.failure);
        return false;
    }
    if (changed.notice)
        showNotice(ctx, *changed.notice);
    return true;
}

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

// Rows are listed only when lastRecordNumber is at least 2. Table row r becomes Index r + 1 and
// rowMap_[r], so Index "3" leads chooseRecord to rowMap_[2]. Clearing pending here means that any
// refill drops unsaved assignments.
void CategoryManager::fillRecordList()
{
    const Library &lib = ctx_.library;
    clearPending();
    rowMap_.clear();
    // The list loses its selection with its items, so no note counts as clicked.
    selectedRecordNumber_ = 0;
    selectedRecordTitle_.clear();
    std::vector<ManagerListItem> items;
    if (lib.lastRecordNumber() >= 2) {
        items.reserve(lib.table().size());
        for (size_t r = 0; r < lib.table().size(); ++r) {
            const RecordRow &row = lib.table()[r];
            rowMap_.push_back({ row.recordNumber, row.title.str() });
            items.push_back({ row.title.str(), row.category.str(), std::to_string(r + 1) });
        }
    }
    view_.setRecordItems(items);
}

// selectedNodeName_ keeps the name as selected, so that nameBoxShowsSelection can tell a later
// edit of the name box apart from the selection.
void CategoryManager::selectCategory(int16_t position, const std::string &nodeText)
{
    AppState &s = ctx_.state;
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
    view_.setNewCategoryPressed(!view_.newCategoryPressed());
    view_.setNameBox("", true);
    view_.focusNameBox();
}

// The manager's tree is reread even after a failure; the navigator's tree is reread only when the
// file was written.
void CategoryManager::addCategoryFromNameBox()
{
    const CategoryListEdit added
        = addCategory(ctx_.library.paths().categoryFile, trimWhite(view_.nameBoxText()));
    if (added.failure)
        showNotice(ctx_, *added.failure);
    if (added.outcome == CategoryEdit::Written)
        loadNavigatorCategories(ctx_);
    loadManagerCategories(ctx_, view_);
    view_.setNewCategoryPressed(false);
    view_.setNameBox("", false);
}

bool CategoryManager::nameBoxShowsSelection(const std::string &name) const
{
    return ctx_.state.selectedCategoryIndex > 0 && name == selectedNodeName_;
}

// A list failure is told before the trees are reread. The notes' change and a fresh record list
// follow, and the fresh list also drops pending assignments.
void CategoryManager::showChangedCategories(const CategoryChange &change)
{
    if (change.list.failure)
        showNotice(ctx_, *change.list.failure);
    loadManagerCategories(ctx_, view_);
    if (change.list.outcome == CategoryEdit::Written)
        loadNavigatorCategories(ctx_);
    showNotesChanged(ctx_, change.notes);
    fillRecordList();
    // Nothing is selected any more: the old name must not stay on show.
    view_.setNameBox("", false);
    view_.setAssignCaption("");
    view_.setSelectedCategoryLabel("", false);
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
    if (name == ALL_RECORDS) {
        ctx_.prompter.ask(kDefaultCategory, "Error", Buttons::Ok);
        return;
    }
    const BusyWhile busy(view_);
    showChangedCategories(
        deleteCategory(ctx_.library, shownNote(ctx_), ctx_.state.selectedCategoryIndex, name));
}

// The whole text must be a number from 1 to the list size; otherwise the previous choice stands.
// With five rows, "2" picks rowMap_[1], while "0", "2a" or "6" change nothing.
void CategoryManager::chooseRecord(const std::string &indexText)
{
    int row = 0;
    const auto [end, error]
        = std::from_chars(indexText.data(), indexText.data() + indexText.size(), row);
    if (error != std::errc() || end != indexText.data() + indexText.size() || row < 1
        || row > int(rowMap_.size()))
        return;
    selectedRecordNumber_ = rowMap_[size_t(row - 1)].recordNumber;
    selectedRecordTitle_ = rowMap_[size_t(row - 1)].title;
}

// Each press appends, repeats included. pendingTitles_ grows with pending_, so the two stay index
// for index.
void CategoryManager::assign()
{
    const AppState &s = ctx_.state;
    if (s.selectedCategoryName.empty()) {
        ctx_.prompter.ask(kSelectCategory, "Error", Buttons::Ok);
        return;
    }
    if (selectedRecordNumber_ == 0) {
        ctx_.prompter.ask(kSelectRecord, "Error", Buttons::Ok);
        return;
    }
    pending_.push_back({ selectedRecordNumber_, s.selectedCategoryName });
    pendingTitles_.push_back(selectedRecordTitle_);
    view_.setPendingTitles(pendingTitles_);
}

// A failed note save or a failed write returns with pending_ and the selected category kept, so
// Save can be pressed again. Only success refills the list and so empties pending_.
void CategoryManager::save()
{
    AppState &s = ctx_.state;
    // A change check may read the table again: an unsaved edit is kept first.
    if (s.noteDirty && !saveCurrentNote(ctx_))
        return;
    if (!showNotesChanged(ctx_, assignCategories(ctx_.library, shownNote(ctx_), pending_)))
        return;
    s.selectedCategoryName.clear();
    fillRecordList();
    view_.setSelectedCategoryLabel("", false);
    view_.setAssignCaption(kAssignCaption);
    frameOnTopAgain(ctx_);
}

// renameOldName_ is kept for finishRename to compare with. The default-category message appears
// only when a node is selected and the box shows All Records; every other refusal asks for a
// selection.
void CategoryManager::requestRename()
{
    const AppState &s = ctx_.state;
    renameOldName_ = trimWhite(view_.nameBoxText());
    if (!renameOldName_.empty() && nameBoxShowsSelection(renameOldName_)
        && renameOldName_ != ALL_RECORDS) {
        view_.openRenameDialog(view_.nameBoxText());
        return;
    }
    const bool defaultCategory = s.selectedCategoryIndex > 0 && renameOldName_ == ALL_RECORDS;
    ctx_.prompter.ask(defaultCategory ? kDefaultCategory : kSelectCategory, "Error", Buttons::Ok);
}

// The box must still show renameOldName_, and that must still be the selected node. The unsaved
// note is saved first, as in save, and the new name is passed trimmed.
void CategoryManager::finishRename(const std::string &newName)
{
    AppState &s = ctx_.state;
    // The dialog does not block the manager: the selection may have changed meanwhile.
    const std::string shown = trimWhite(view_.nameBoxText());
    if (renameOldName_.empty() || shown != renameOldName_ || !nameBoxShowsSelection(shown)
        || shown == ALL_RECORDS) {
        ctx_.prompter.ask(kSelectCategory, "Error", Buttons::Ok);
        return;
    }
    if (s.noteDirty && !saveCurrentNote(ctx_))
        return;
    const BusyWhile busy(view_);
    showChangedCategories(renameCategory(ctx_.library, shownNote(ctx_), s.selectedCategoryIndex,
                                         renameOldName_, trimWhite(newName)));
}

} // namespace kestrane
