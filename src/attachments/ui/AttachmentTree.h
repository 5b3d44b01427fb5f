#pragma once
// A drawer's tree: the files of the shown note with an icon for their kind, or its web
// links and e-mail addresses. A click, a double-click or Enter each become one call of
// the attachments' logic; files dragged from the file manager onto the files tree are
// attached.
#include "state/Context.h"
#include "state/Views.h"

#include <QTreeWidget>

namespace kestrane {

class AttachmentTree : public QTreeWidget
{
    Q_OBJECT
public:
    enum Kind { Files, LinkList };

    AttachmentTree(Kind kind, QWidget *parent);
    void attach(Context &ctx) { ctx_ = &ctx; }

    // File node texts are names as on disk, link texts Windows-1252.
    void setNodes(const std::vector<AttachmentNode> &nodes);
    void selectFirstNode();
    // The node with this text, for tests and for the first-file choice.
    QTreeWidgetItem *nodeWithText(const QString &text) const;
    QString nodeKey(const QTreeWidgetItem *node) const;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void nodeClicked(QTreeWidgetItem *node);
    void treeClicked();
    void doubleClicked();
    std::vector<std::string> droppedFiles(const QDropEvent *event) const;

    Kind kind_;
    Context *ctx_ = nullptr;
    bool inDoubleClick_ = false;
};

} // namespace kestrane
