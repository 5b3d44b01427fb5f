/*
 * A Qt tree widget for either drawer. setNodes fills it from AttachmentNode values and keeps each
 * node's raw text and key in item data roles. Qt events become the program's own signals: a left
 * click, or a move to another node with the keys, emits nodeClicked with the entry number and raw
 * text, followed by treeClicked. Return, Enter or a left double-click emits treeDoubleClicked, and
 * a flag keeps the release that ends a double-click from counting as a click. Only the files tree
 * takes drops, and only of local files, emitting filesDropped with their paths.
 */
#include "attachments/ui/AttachmentTree.h"

#include "attachments/FileKind.h"
#include "platform/Pictures.h"
#include "platform/StoredQString.h"

#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <utility>

namespace kestrane {
namespace {

// The raw text is kept so that clicks report the bytes the logic gave, not the decoded text shown.
constexpr int kRawText = Qt::UserRole; // the node's text as logic gave it
constexpr int kKey = Qt::UserRole + 1;

// Names a picture in the "tree" set. A value not listed gets "other-file".
QString iconName(int icon)
{
    switch (icon) {
    case SpreadsheetIcon:
        return "spreadsheet";
    case WordDocumentIcon:
        return "document";
    case RichTextIcon:
        return "rich-text";
    case EmailIcon:
        return "email";
    case WebLinkIcon:
        return "link";
    case PlainTextIcon:
        return "file";
    case PortableDocumentIcon:
        return "pdf";
    case PictureIcon:
        return "picture";
    case PlaceholderIcon:
        return "placeholder";
    default:
        return "other-file";
    }
}

} // namespace

AttachmentTree::AttachmentTree(Kind kind, QWidget *parent)
    : QTreeWidget(parent)
    , kind_(kind)
{
    setObjectName(kind == Files ? "TreeView1" : "TreeView2");
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setToolTip("Double-click to open");
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only the files tree accepts drops.
    setAcceptDrops(kind == Files);
    setDropIndicatorShown(false);
}

void AttachmentTree::setNodes(const std::vector<AttachmentNode> &nodes)
{
    clear();
    for (const AttachmentNode &node : nodes) {
        // File names are bytes as on disk and are decoded with the file-system encoding; link text
        // goes through fromStored instead.
        const QString text = kind_ == Files
            ? QFile::decodeName(QByteArray::fromStdString(node.text))
            : fromStored(node.text);
        auto *item = new QTreeWidgetItem(this, QStringList { text });
        item->setData(0, kRawText, QByteArray::fromStdString(node.text));
        item->setData(0, kKey, QString::fromStdString(node.key));
        item->setIcon(0, QIcon(picturePath("tree", iconName(node.icon))));
    }
}

void AttachmentTree::selectFirstNode()
{
    setCurrentItem(topLevelItem(0));
}

QTreeWidgetItem *AttachmentTree::nodeWithText(const QString &text) const
{
    const auto found = findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

QString AttachmentTree::nodeKey(const QTreeWidgetItem *node) const
{
    return node ? node->data(0, kKey).toString() : QString();
}

void AttachmentTree::clickNode(QTreeWidgetItem *node)
{
    if (node)
        emit nodeClicked(nodeKey(node).section('-', 1).toInt(),
                         node->data(0, kRawText).toByteArray().toStdString());
}

void AttachmentTree::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // The release that ends a double-click is no click of its own.
    const bool endsDoubleClick = std::exchange(inDoubleClick_, false);
    if (event->button() != Qt::LeftButton || endsDoubleClick)
        return;
    clickNode(itemAt(event->position().toPoint()));
    emit treeClicked();
}

void AttachmentTree::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // Set after Qt has handled the double-click; the next left-button release clears it.
    inDoubleClick_ = true;
    emit treeDoubleClicked();
}

void AttachmentTree::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter act as a double-click and leave the current node unchanged.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit treeDoubleClicked();
        return;
    }
    QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Moving to another node with the keys chooses it as a click does.
    if (currentItem() != before) {
        clickNode(currentItem());
        emit treeClicked();
    }
}

std::vector<std::string> AttachmentTree::droppedFiles(const QDropEvent *event) const
{
    std::vector<std::string> paths;
    if (kind_ != Files || !event->mimeData()->hasUrls())
        return paths;
    for (const QUrl &url : event->mimeData()->urls()) {
        // A single non-local URL refuses the whole drop.
        if (!url.isLocalFile())
            return {};
        // encodeName gives the file-system bytes, the counterpart of the decodeName in setNodes.
        paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}

void AttachmentTree::dragEnterEvent(QDragEnterEvent *event)
{
    // The drag is accepted only when a drop would yield paths.
    if (droppedFiles(event).empty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void AttachmentTree::dragMoveEvent(QDragMoveEvent *event)
{
    if (droppedFiles(event).empty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void AttachmentTree::dropEvent(QDropEvent *event)
{
    const std::vector<std::string> paths = droppedFiles(event);
    if (paths.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The paths go to whoever is connected; the tree itself changes nothing.
    emit filesDropped(paths);
}

} // namespace kestrane
