/*
 * Records every call the category-manager logic makes on its window in public fields, so a test
 * can read what was shown and set what the user typed. Each setter stores its arguments exactly as
 * given, and each getter returns the same field. As a result, the name box text and the New
 * Category button's state read back whatever was last set by the logic or written by a test.
 * nodeTexts flattens tree nodes to their texts, for comparing against a Names list.
 */
#pragma once
// The category manager window kept in memory, and the texts of category trees.
#include "state/CategoryManagerView.h"

#include <string>
#include <vector>

namespace kestrane::test {

class MemoryManagerView : public CategoryManagerView
{
public:
    void setCategoryNodes(const std::vector<TreeNode> &list) override { nodes = list; }
    void setAssignEnabled(bool enabled) override { assignEnabled = enabled; }
    void setRecordItems(const std::vector<ManagerListItem> &list) override { items = list; }
    void setPendingTitles(const std::vector<std::string> &titles) override
    {
        pendingTitles = titles;
    }
    std::string nameBoxText() const override { return nameBox; }
    void setNameBox(const std::string &text, bool enabled) override
    {
        nameBox = text;
        nameBoxEnabled = enabled;
    }
    // Nothing clears this flag, so it shows whether focus was ever asked for, not whether the box
    // holds focus now.
    void focusNameBox() override { nameBoxFocused = true; }
    void setNewCategoryPressed(bool pressed) override { newPressed = pressed; }
    bool newCategoryPressed() const override { return newPressed; }
    void setAssignCaption(const std::string &caption) override { assignCaption = caption; }
    void setSelectedCategoryLabel(const std::string &text, bool visible) override
    {
        label = text;
        labelVisible = visible;
    }
    void setBusy(bool on) override { busy = on; }
    // No dialog is opened; only the text it would have been given is kept.
    void openRenameDialog(const std::string &text) override { renameDialogText = text; }

    std::vector<TreeNode> nodes;
    bool assignEnabled = false;
    std::vector<ManagerListItem> items;
    std::vector<std::string> pendingTitles;
    std::string nameBox;
    bool nameBoxEnabled = false;
    bool nameBoxFocused = false;
    bool newPressed = false;
    std::string assignCaption;
    std::string label;
    bool labelVisible = false;
    bool busy = false;
    std::string renameDialogText;
};

// The texts keep the order of the nodes, so a test compares the tree's rows in sequence.
inline std::vector<std::string> nodeTexts(const std::vector<TreeNode> &nodes)
{
    std::vector<std::string> texts;
    for (const auto &node : nodes)
        texts.push_back(node.text);
    return texts;
}

using Names = std::vector<std::string>;

} // namespace kestrane::test
