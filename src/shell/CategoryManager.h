#pragma once
// The category trees of the navigator and the category manager, and the manager's steps:
// selecting, adding, deleting and renaming categories, and assigning notes to them through
// a list of pending assignments written by "Save".
#include "categories/CategoryEdits.h"
#include "state/CategoryManagerView.h"
#include "state/Context.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrane {

// Refills the navigator's category tree from the category file and clears the manager's
// selection.
void loadNavigatorCategories(Context &ctx);

// Refills the manager's tree from the category file and disables its assign part. Leaves
// the tree as it was when the file cannot be read.
void loadManagerCategories(Context &ctx, CategoryManagerView &manager);

// Shows what a change to the notes' categories came to: the list read again, a failure or
// a notice told. Returns whether it was written.
bool showNotesChanged(Context &ctx, const NotesChanged &changed);

struct ManagerRow
{
    int16_t recordNumber = 0;
    std::string title;
};

class CategoryManager : public CategoryManagerSteps
{
public:
    CategoryManager(Context &ctx, CategoryManagerView &view);

    // Lists the categories and fills the record list afresh; unsaved assignments go.
    void open() override;
    // A node of the tree was clicked: position from 1 and its text.
    void selectCategory(int16_t position, const std::string &nodeText) override;
    // "New category": toggles its pressed look and readies the name box for a new name.
    void startNewCategory() override;
    // The add button: the name box's text becomes the last category.
    void addCategoryFromNameBox() override;
    // "Delete category": deletes the selected category and clears it from its notes.
    void deleteSelectedCategory() override;
    // An item of the record list was clicked; indexText is its "Index" column.
    void chooseRecord(const std::string &indexText) override;
    // The assign button: the clicked note goes to the selected category once saved.
    void assign() override;
    // "Save": writes the pending assignments, the last one for a note winning. The note the
    // note window shows stays shown.
    void save() override;
    // "Rename Category": opens the rename dialog for the selected category.
    void requestRename() override;
    // The rename dialog's OK with its text.
    void finishRename(const std::string &newName) override;

    const std::vector<Assignment> &pending() const { return pending_; }
    int16_t selectedRecordNumber() const { return selectedRecordNumber_; }

private:
    void fillRecordList();
    void clearPending();
    // True when a category is selected and the name box still shows it.
    bool nameBoxShowsSelection(const std::string &name) const;
    // The manager's lists after a change to the categories; the selection goes.
    void showChangedCategories(const CategoryChange &change);

    Context &ctx_;
    CategoryManagerView &view_;
    std::vector<ManagerRow> rowMap_;
    std::vector<Assignment> pending_;
    std::vector<std::string> pendingTitles_;
    int16_t selectedRecordNumber_ = 0;
    std::string selectedRecordTitle_;
    std::string selectedNodeName_;
    std::string renameOldName_;
};

} // namespace kestrane
