#pragma once
// The category manager ("Category Control Panel"): a module window the frame shows right
// of the navigator. Its tree lists the categories; the name box, "New category", the add
// button and "Delete category" change them; the record list, the assign button, the
// pending list and "Save" assign notes to them. The window is created once, attached to
// the program's context, and afterwards only shown and hidden.
#include "platform/BusyPointer.h"
#include "state/CategoryManagerView.h"

#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrane {

class Rename;

class CategoryMgr : public QWidget, private CategoryManagerView
{
    Q_OBJECT

public:
    explicit CategoryMgr(QWidget *parent = nullptr);
    ~CategoryMgr() override;

    // The steps the controls ask for, and the view they show their results in.
    void attach(CategoryManagerSteps &steps) { steps_ = &steps; }
    CategoryManagerView &view() { return *this; }

    // Moves the window to its place in the frame; both lengths in twips.
    void placeCategoryManager(int navigatorWidth, int frameOuterWidth);
    // Lists the categories and the notes afresh (unsaved assignments go) and shows the
    // window. Also the refresh when the navigator's bar switches to the manager.
    void openCategoryManager();
    // "Close Category Manager": hides the window and emits closed(), so the frame shows
    // the note window and restores its toolbar.
    void closeCategoryManager();
    // The "File" menu that stands in place of the frame's menus while the manager shows.
    QMenu *fileMenu() const { return fileMenu_; }
    Rename *renameDialog() const { return rename_; }

signals:
    void closed();
    // "Save" or a rename reloaded the notes, which shows the first of them in the note
    // window; the frame brings the manager back to the front, as it was.
    void notesReloaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitCategoryColumn();
    // CategoryManagerView
    void setCategoryNodes(const std::vector<TreeNode> &nodes) override;
    void setAssignEnabled(bool enabled) override;
    void setRecordItems(const std::vector<ManagerListItem> &items) override;
    void setPendingTitles(const std::vector<std::string> &titles) override;
    std::string nameBoxText() const override;
    void setNameBox(const std::string &text, bool enabled) override;
    void focusNameBox() override;
    void setNewCategoryPressed(bool pressed) override;
    bool newCategoryPressed() const override;
    void setAssignCaption(const std::string &caption) override;
    void setSelectedCategoryLabel(const std::string &text, bool visible) override;
    void setBusy(bool busy) override;
    void openRenameDialog(const std::string &text) override;

    void buildCategoryPart();
    void buildAssignPart();
    void buildMenus();
    void categoryClicked(QTreeWidgetItem *item);
    void recordClicked(QTreeWidgetItem *item);
    void showPopup(const QPoint &at);
    void saveAssignments();
    void renameTo(const QString &newName);

    CategoryManagerSteps *steps_ = nullptr;
    QLabel *label4_ = nullptr;
    QGroupBox *frame1_ = nullptr;
    QTreeWidget *tree_ = nullptr; // TreeView1
    QToolButton *addButton_ = nullptr; // Command4
    QLineEdit *nameBox_ = nullptr; // Text1
    QLabel *newImage_ = nullptr; // Image3
    QLabel *newLabel_ = nullptr; // Label1
    QLabel *deleteImage_ = nullptr; // Image4
    QLabel *deleteLabel_ = nullptr; // Label2
    QGroupBox *frame2_ = nullptr;
    QTreeWidget *records_ = nullptr; // ListView1
    QToolButton *assignButton_ = nullptr; // Command3
    QLabel *selectedLabel_ = nullptr; // Label3
    QListWidget *pending_ = nullptr; // List2
    QPushButton *saveButton_ = nullptr; // Command2
    QMenu *fileMenu_ = nullptr;
    QMenu *popup_ = nullptr;
    Rename *rename_ = nullptr;
    bool newPressed_ = false;
    BusyPointer busyPointer_;
};

} // namespace kestrane
