#pragma once
// A drawer's tree: the files of the shown note with an icon for their kind, or its web
// links and e-mail addresses. A click, a double-click or Enter each become one signal the
// note window hands to the drawers' logic; so do files dragged from the file manager onto
// the files tree.
#include "state/Views.h"

#include <QTreeWidget>

#include <string>
#include <vector>

namespace kestrane {

class AttachmentTree : public QTreeWidget
{
    Q_OBJECT
public:
    enum Kind { Files, LinkList };

    AttachmentTree(Kind kind, QWidget *parent);
    Kind kind() const { return kind_; }

    // File node texts are names as on disk, link texts Windows-1252.
    void setNodes(const std::vector<AttachmentNode> &nodes);
    void selectFirstNode();
    // The node with this text, for tests and for the first-file choice.
    QTreeWidgetItem *nodeWithText(const QString &text) const;
    QString nodeKey(const QTreeWidgetItem *node) const;

signals:
    // A node was clicked: its entry (from 1) and its text as stored.
    void nodeClicked(int entry, const std::string &text);
    // A click anywhere in the tree, after the node's.
    void treeClicked();
    void treeDoubleClicked();
    // Files of the file manager dropped on the tree, by path.
    void filesDropped(const std::vector<std::string> &paths);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void clickNode(QTreeWidgetItem *node);
    std::vector<std::string> droppedFiles(const QDropEvent *event) const;

    Kind kind_;
    bool inDoubleClick_ = false;
};

} // namespace kestrane
