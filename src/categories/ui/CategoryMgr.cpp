/*
 * Builds the category manager window in Qt and serves as its view: the upper group holds the
 * category tree, a name box and the new and delete commands, the lower group lists notes beside
 * the queued assignments and a save button. User actions are forwarded to steps_, which decides
 * what to do, and each forward is skipped while steps_ is null; steps_ in turn calls the setters
 * here to change what is shown. Text crosses between the two through fromStored and toStored, and
 * tree and list refills block signals so that rebuilding them does not look like a click.
 */
#include "categories/ui/CategoryMgr.h"
#include "categories/CategoryList.h"

#include "categories/ManagerPlacement.h"
#include "categories/ui/Rename.h"
#include "platform/Fonts.h"
#include "platform/StoredQString.h"
#include "platform/StoredRoom.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrane {
namespace {

const char *const kPictures = ":/pictures/categories/";

QLabel *headerLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    label->setForegroundRole(QPalette::HighlightedText);
    // Header strips take the palette's highlight colours, so they follow the system's selection
    // colour.
    label->setBackgroundRole(QPalette::Highlight);
    return label;
}

QLabel *pictureLabel(const QString &name, const QString &file, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(QIcon(kPictures + file).pixmap(24, 24));
    // The 30-pixel label leaves a margin round the 24-pixel picture for the sunken frame shown
    // while pressed.
    label->setFixedSize(30, 30);
    label->setAlignment(Qt::AlignCenter);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

// An underlined dark-blue label that acts like its picture.
QLabel *commandLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet("color: rgb(0, 0, 192); text-decoration: underline;");
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QToolButton *pictureButton(const QString &name, const QString &file, const QString &tip,
                           QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(kPictures + file));
    button->setIconSize(QSize(24, 24));
    // Tool buttons show their picture at 24 by 24 pixels with a tooltip.
    button->setToolTip(tip);
    return button;
}

} // namespace

CategoryMgr::CategoryMgr(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("CategoryMgr");
    setWindowTitle("Category Control Panel");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    // A white window palette with auto-fill gives the panel its white background.
    setPalette(white);
    setFont(faceFont("Arial", 8.25));
    // Same size as placeCategoryManager sets, from the shared constants in twips.
    resize(twipsSize(CATEGORY_MANAGER_WIDTH, CATEGORY_MANAGER_HEIGHT));

    label4_ = new QLabel("Use the control panel to add, delete, or rename categories and to "
                         "assign records. Right-click on a selected category to rename. ",
                         this);
    label4_->setObjectName("Label4");
    label4_->setWordWrap(true);

    // The parts are built first, since the layout below adds frame1_ and frame2_; frame2_ takes
    // the spare height.
    buildCategoryPart();
    buildAssignPart();
    buildMenus();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(label4_);
    layout->addWidget(frame1_);
    layout->addWidget(frame2_, 1);

    rename_ = new Rename(this);
    // The rename dialog's answer comes back through renameTo.
    connect(rename_, &Rename::renameRequested, this, &CategoryMgr::renameTo);
    // The window stays hidden until openCategoryManager shows it.
    hide();
}

CategoryMgr::~CategoryMgr()
{
    // A busy state left set is released together with the window.
    setBusy(false);
}

void CategoryMgr::buildCategoryPart()
{
    frame1_ = new QGroupBox(this);
    frame1_->setObjectName("Frame1");
    frame1_->setAccessibleName("Select Category");

    tree_ = new QTreeWidget(frame1_);
    tree_->setObjectName("TreeView1");
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setToolTip("Right-click to rename a category");
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_, &QTreeWidget::itemClicked, this, &CategoryMgr::categoryClicked);
    // Both clicks and keyboard moves select a category; categoryClicked ignores a null item.
    connect(tree_, &QTreeWidget::currentItemChanged, this, &CategoryMgr::categoryClicked);
    connect(tree_, &QTreeWidget::customContextMenuRequested, this, &CategoryMgr::showPopup);

    addButton_ = pictureButton("Command4", "add.svg", "Add new category", frame1_);
    connect(addButton_, &QToolButton::clicked, this, [this] {
        if (steps_)
            steps_->addCategoryFromNameBox();
    });
    nameBox_ = new QLineEdit(frame1_);
    nameBox_->setObjectName("Text1");
    nameBox_->setValidator(new StoredRoom(nameBox_, 60));
    // The box starts disabled; setNameBox enables it when a new category is started.
    nameBox_->setEnabled(false);
    // Enter in the name box clicks the add button, so both add the typed name.
    connect(nameBox_, &QLineEdit::returnPressed, addButton_, &QToolButton::click);

    newImage_ = pictureLabel("Image3", "new.svg", frame1_);
    newLabel_ = commandLabel("Label1", "New category", frame1_);
    deleteImage_ = pictureLabel("Image4", "delete.svg", frame1_);
    deleteLabel_ = commandLabel("Label2", "Delete category", frame1_);
    // The four command labels have no click signal of their own: this window filters their mouse
    // events and acts on a left-button release.
    for (QWidget *w :
         { static_cast<QWidget *>(newImage_), static_cast<QWidget *>(newLabel_),
           static_cast<QWidget *>(deleteImage_), static_cast<QWidget *>(deleteLabel_) })
        w->installEventFilter(this);

    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameBox_, 1);
    nameRow->addWidget(addButton_);
    auto *newRow = new QHBoxLayout;
    newRow->addWidget(newImage_);
    newRow->addWidget(newLabel_, 1);
    auto *deleteRow = new QHBoxLayout;
    deleteRow->addWidget(deleteImage_);
    deleteRow->addWidget(deleteLabel_, 1);
    auto *commands = new QVBoxLayout;
    commands->addLayout(nameRow);
    commands->addLayout(newRow);
    commands->addLayout(deleteRow);
    commands->addStretch(1);

    auto *body = new QHBoxLayout;
    body->addWidget(tree_, 1);
    body->addLayout(commands, 1);
    auto *layout = new QVBoxLayout(frame1_);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(headerLabel("Label5", " Select Category", frame1_));
    layout->addLayout(body);
    // The minimum height is given in twips and converted to pixels.
    tree_->setMinimumHeight(twipsToPixels(1800));
}

void CategoryMgr::buildAssignPart()
{
    frame2_ = new QGroupBox("Assign Record", this);
    frame2_->setObjectName("Frame2");
    // The assign group stays disabled until a category is selected through setAssignEnabled.
    frame2_->setEnabled(false);

    records_ = new QTreeWidget(frame2_);
    records_->setObjectName("ListView1");
    records_->setColumnCount(3);
    records_->setHeaderLabels({ "Subject", "Category", "Index" });
    records_->setRootIsDecorated(false);
    records_->setUniformRowHeights(true);
    // The titles take what the category and the index leave: no header is cut and nothing
    // scrolls sideways; a long category name is shortened in its row.
    records_->header()->setStretchLastSection(false);
    records_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    records_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The header is watched so the category column can be fitted again when its font changes.
    records_->header()->installEventFilter(this);
    fitCategoryColumn();
    connect(records_, &QTreeWidget::itemClicked, this, &CategoryMgr::recordClicked);
    connect(records_, &QTreeWidget::currentItemChanged, this, &CategoryMgr::recordClicked);

    assignButton_
        = pictureButton("Command3", "assign.svg", "Assign record to selected category", frame2_);
    connect(assignButton_, &QToolButton::clicked, this, [this] {
        if (steps_)
            steps_->assign();
    });
    selectedLabel_ = new QLabel(frame2_);
    selectedLabel_->setObjectName("Label3");
    selectedLabel_->setAlignment(Qt::AlignCenter);
    selectedLabel_->setStyleSheet("background: rgb(255, 192, 128);");
    // Its room is kept while it is hidden, so choosing a category moves nothing.
    QSizePolicy kept = selectedLabel_->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    selectedLabel_->setSizePolicy(kept);
    selectedLabel_->hide();
    pending_ = new QListWidget(frame2_);
    pending_->setObjectName("List2");
    // The queued list only displays titles and takes no input.
    pending_->setEnabled(false);
    saveButton_ = new QPushButton("Save", frame2_);
    saveButton_->setObjectName("Command2");
    saveButton_->setToolTip("Click to save record assignments");
    connect(saveButton_, &QPushButton::clicked, this, &CategoryMgr::saveAssignments);

    auto *side = new QVBoxLayout;
    side->addWidget(assignButton_, 0, Qt::AlignHCenter);
    side->addWidget(selectedLabel_);
    side->addWidget(pending_, 1);
    side->addWidget(saveButton_);
    auto *body = new QHBoxLayout;
    body->addWidget(records_, 2);
    body->addLayout(side, 1);
    auto *layout = new QVBoxLayout(frame2_);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(headerLabel("Label6", " Assign Records", frame2_));
    layout->addLayout(body, 1);
}

void CategoryMgr::buildMenus()
{
    fileMenu_ = new QMenu("File", this);
    fileMenu_->setObjectName("MnuFile");
    fileMenu_->addAction("Close Category Manager", this, &CategoryMgr::closeCategoryManager)
        ->setObjectName("MnuFileClose");

    popup_ = new QMenu("Popup", this);
    popup_->setObjectName("MnuPopUp");
    // The popup's one entry asks the manager to rename; the manager checks the selection before
    // the dialog opens.
    popup_
        ->addAction("Rename Category", this,
                    [this] {
                        if (steps_)
                            steps_->requestRename();
                    })
        ->setObjectName("MnuPopUpRename");
}

void CategoryMgr::placeCategoryManager(int navigatorWidth, int frameOuterWidth)
{
    // Worked in twips: a 3000-wide navigator in a 12000-wide frame gives 3000 - 160 + (12000 -
    // 7800) / 2 = 4940.
    move(twipsPoint(categoryManagerLeft(navigatorWidth, frameOuterWidth), 0));
    resize(twipsSize(CATEGORY_MANAGER_WIDTH, CATEGORY_MANAGER_HEIGHT));
}

void CategoryMgr::openCategoryManager()
{
    // The manager fills the tree and the record list before the window is shown.
    if (steps_)
        steps_->open();
    show();
    raise();
}

void CategoryMgr::closeCategoryManager()
{
    // Closing only hides the window, so its widgets remain for the next opening; closed tells
    // listeners.
    hide();
    emit closed();
}

void CategoryMgr::fitCategoryColumn()
{
    QHeaderView *header = records_->header();
    // The category column is at least 1100 twips wide, wider when its header text needs more.
    header->resizeSection(1, std::max(twipsToPixels(1100), header->sectionSizeHint(1)));
}

bool CategoryMgr::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == records_->header()) {
        // The header's text needs its room again in a face the appearance gives.
        if (event->type() == QEvent::FontChange)
            QMetaObject::invokeMethod(this, &CategoryMgr::fitCategoryColumn, Qt::QueuedConnection);
        return QWidget::eventFilter(watched, event);
    }
    const bool onNew = watched == newImage_ || watched == newLabel_;
    const bool onDelete = watched == deleteImage_ || watched == deleteLabel_;
    // Only the four command labels are handled below; everything else goes to the base filter.
    if (!onNew && !onDelete)
        return QWidget::eventFilter(watched, event);
    // Only the delete picture sinks while pressed; the new picture shows its state through
    // setNewCategoryPressed.
    if (event->type() == QEvent::MouseButtonPress && watched == deleteImage_)
        deleteImage_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == deleteImage_)
            deleteImage_->setFrameStyle(QFrame::NoFrame);
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && steps_) {
            if (onNew)
                steps_->startNewCategory();
            else
                steps_->deleteSelectedCategory();
        }
        // Every release on a command label is consumed, including a right or middle button, which
        // then does nothing.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CategoryMgr::categoryClicked(QTreeWidgetItem *item)
{
    if (!item || !steps_)
        return;
    // Tree rows count from 0 but positions from 1, so the first row is position 1.
    const int position = tree_->indexOfTopLevelItem(item) + 1;
    steps_->selectCategory(static_cast<int16_t>(position), toStored(item->text(0)));
}

void CategoryMgr::recordClicked(QTreeWidgetItem *item)
{
    if (item && steps_)
        steps_->chooseRecord(toStored(item->text(2)));
}

void CategoryMgr::saveAssignments()
{
    if (!steps_)
        return;
    // Read before save, so notesReloaded is sent only when the manager was on screen when the user
    // saved.
    const bool shown = isVisible();
    steps_->save();
    if (shown)
        emit notesReloaded();
}

void CategoryMgr::renameTo(const QString &newName)
{
    if (!steps_)
        return;
    // The dialog does not block: the manager may have been closed while it was open.
    const bool shown = isVisible();
    steps_->finishRename(toStored(newName));
    if (shown)
        emit notesReloaded();
}

void CategoryMgr::showPopup(const QPoint &at)
{
    // The point comes in viewport coordinates and is mapped to the screen for the menu.
    popup_->popup(tree_->viewport()->mapToGlobal(at));
}

void CategoryMgr::setCategoryNodes(const std::vector<TreeNode> &nodes)
{
    // Blocked so that clearing and refilling do not reach categoryClicked as selections.
    const QSignalBlocker quiet(tree_);
    tree_->clear();
    const QIcon icon(":/pictures/tree/category.svg");
    for (const TreeNode &node : nodes) {
        auto *item = new QTreeWidgetItem(tree_, { fromStored(node.text) });
        item->setIcon(0, icon);
        // The node key, such as "r1-2", is kept in the item's user data.
        item->setData(0, Qt::UserRole, QString::fromStdString(node.key));
    }
}

void CategoryMgr::setAssignEnabled(bool enabled)
{
    frame2_->setEnabled(enabled);
}

void CategoryMgr::setRecordItems(const std::vector<ManagerListItem> &items)
{
    // Blocked for the same reason as the category tree, so the refill does not reach
    // recordClicked.
    const QSignalBlocker quiet(records_);
    records_->clear();
    QList<QTreeWidgetItem *> rows;
    rows.reserve(qsizetype(items.size()));
    for (const ManagerListItem &item : items)
        rows.append(new QTreeWidgetItem(
            { fromStored(item.subject), fromStored(item.category), fromStored(item.index) }));
    // Rows are built first and added in one call.
    records_->addTopLevelItems(rows);
    // Category names are read whole: the column is as wide as the longest shown.
    records_->resizeColumnToContents(1);
}

void CategoryMgr::setPendingTitles(const std::vector<std::string> &titles)
{
    pending_->clear();
    for (const std::string &title : titles)
        pending_->addItem(fromStored(title));
    // Brings the newest queued assignment into view.
    pending_->scrollToBottom();
}

std::string CategoryMgr::nameBoxText() const
{
    return toStored(nameBox_->text());
}

void CategoryMgr::setNameBox(const std::string &text, bool enabled)
{
    nameBox_->setText(fromStored(text));
    nameBox_->setEnabled(enabled);
}

void CategoryMgr::focusNameBox()
{
    nameBox_->setFocus();
}

void CategoryMgr::setNewCategoryPressed(bool pressed)
{
    newPressed_ = pressed;
    // The sunken frame on the new picture shows the state, and newPressed_ keeps it for
    // newCategoryPressed.
    newImage_->setFrameStyle(pressed ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
}

bool CategoryMgr::newCategoryPressed() const
{
    return newPressed_;
}

void CategoryMgr::setAssignCaption(const std::string &caption)
{
    frame2_->setTitle(fromStored(caption));
}

void CategoryMgr::setSelectedCategoryLabel(const std::string &text, bool visible)
{
    selectedLabel_->setText(fromStored(text));
    // A hidden label keeps its room, as set in buildAssignPart.
    selectedLabel_->setVisible(visible);
}

void CategoryMgr::setBusy(bool busy)
{
    // The manager sets it before an edit and clears it afterwards.
    busyPointer_.set(busy);
}

void CategoryMgr::openRenameDialog(const std::string &text)
{
    rename_->openWith(fromStored(text));
}

} // namespace kestrane
