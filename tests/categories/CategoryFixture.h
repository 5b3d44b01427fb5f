#pragma once
// A library made by the store, a category manager window kept in memory, and readers
// of the bytes the category operations leave behind.
#include "Fakes.h"
#include "categories/CategoryList.h"
#include "categories/ManagerView.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "shell/OpenLibrary.h"
#include "store/Library.h"
#include "store/Notes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrane::test {

// Each setter only copies its arguments into the matching field and each getter returns a field,
// so nothing here draws widgets or checks call order.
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
    // Returns whatever the last setNameBox or the test itself put into nameBox, which is how a
    // test simulates typing a category name.
    std::string nameBoxText() const override { return nameBox; }
    void setNameBox(const std::string &text, bool enabled) override
    {
        nameBox = text;
        nameBoxEnabled = enabled;
    }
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

// Creates the library "Lib" whose notes (records 2, 3, ...) have these titles and
// categories, and opens it. The table sorts them by title.
inline void buildLibrary(TestSession &t,
                         const std::vector<std::pair<std::string, std::string>> &notes)
{
    // The block below writes to t.state.currentFilePath, so this step has to succeed first;
    // ASSERT_TRUE leaves only this helper on failure, so callers have to check for fatal failures
    // themselves.
    ASSERT_TRUE(libnameOk(t.ctx, "Lib"));
    {
        LibraryFile file(t.state.currentFilePath, LibraryFile::Mode::ReadWrite);
        for (size_t k = 0; k < notes.size(); ++k) {
            NoteRecord record;
            // Record numbers start at 2, so three notes become records 2, 3 and 4.
            record.number = static_cast<int16_t>(k + 2);
            storeText(record.title, notes[k].first, FieldKind::Shifted);
            storeText(record.body, "", FieldKind::Shifted);
            storeText(record.category, notes[k].second, FieldKind::Shifted);
            storeText(record.folderName, "", FieldKind::Plain);
            file.writeRecord(int(k) + 2, record);
        }
        // The header count is the last record number written: three notes give 4, and an empty
        // list gives 1.
        file.updateHeaderCount(static_cast<int16_t>(notes.size() + 1));
        // The handle is closed and goes out of scope before openLibrary reads the same file.
        file.close();
    }
    ASSERT_TRUE(openLibrary(t.ctx));
}

inline void addCategories(TestSession &t, const std::vector<std::string> &names)
{
    for (const auto &name : names)
        addCategory(t.ctx, name);
}

// The category field of record n, decoded, as the file holds it.
inline std::string storedCategory(const TestSession &t, int n)
{
    // A fresh read-only handle on each call reads what is on disk, not what a loaded model holds
    // in its table.
    LibraryFile file(t.state.currentFilePath, LibraryFile::Mode::ReadOnly);
    return loadText(file.readRecord(n).category, FieldKind::Shifted);
}

// Keeps the nodes' order, so tests can compare whole tree levels as lists.
inline std::vector<std::string> nodeTexts(const std::vector<TreeNode> &nodes)
{
    std::vector<std::string> texts;
    for (const auto &node : nodes)
        texts.push_back(node.text);
    return texts;
}

// The 30 name bytes of a category record holding name.
inline std::string storedCategoryName(const std::string &name)
{
    // The name is encoded the way a category record stores it, and the whole fixed array is
    // returned, including anything after the name, so the result matches raw record bytes.
    CategoryRecord record;
    storeText(record.name, name, FieldKind::Shifted);
    return std::string(record.name.data(), record.name.size());
}

using Names = std::vector<std::string>;

} // namespace kestrane::test
