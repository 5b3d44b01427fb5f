#pragma once
// What the category manager's logic needs of its window: the category tree, the record
// list, the pending assignments, the name box and the assign frame.
#include "state/FramePorts.h"
#include "state/Views.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrane {

// A row of the manager's record list: its "Subject", "Category" and "Index" columns.
struct ManagerListItem
{
    std::string subject;
    std::string category;
    std::string index;
};

// Its busy pointer shows over the manager's long changes.
class CategoryManagerView : public BusyIndicator
{
public:
    virtual ~CategoryManagerView() = default;

    virtual void setCategoryNodes(const std::vector<TreeNode> &nodes) = 0;
    // The record list and the assign frame together.
    virtual void setAssignEnabled(bool enabled) = 0;
    // Replaces the record list's items; no item is selected afterwards.
    virtual void setRecordItems(const std::vector<ManagerListItem> &items) = 0;
    // The titles of the pending assignments.
    virtual void setPendingTitles(const std::vector<std::string> &titles) = 0;

    virtual std::string nameBoxText() const = 0;
    virtual void setNameBox(const std::string &text, bool enabled) = 0;
    virtual void focusNameBox() = 0;
    virtual void setNewCategoryPressed(bool pressed) = 0;
    virtual bool newCategoryPressed() const = 0;

    // The assign frame's caption and the label that shows the selected category.
    virtual void setAssignCaption(const std::string &caption) = 0;
    virtual void setSelectedCategoryLabel(const std::string &text, bool visible) = 0;

    // Opens the rename dialog without blocking, its box holding text.
    virtual void openRenameDialog(const std::string &text) = 0;
};

// The manager's steps as the window's controls ask for them; the shell takes them.
class CategoryManagerSteps
{
public:
    virtual ~CategoryManagerSteps() = default;
    virtual void open() = 0;
    virtual void selectCategory(int16_t position, const std::string &nodeText) = 0;
    virtual void startNewCategory() = 0;
    virtual void addCategoryFromNameBox() = 0;
    virtual void deleteSelectedCategory() = 0;
    virtual void chooseRecord(const std::string &indexText) = 0;
    virtual void assign() = 0;
    virtual void save() = 0;
    virtual void requestRename() = 0;
    virtual void finishRename(const std::string &newName) = 0;
};

} // namespace kestrane
