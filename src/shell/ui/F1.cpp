/*
 * Builds the navigator panel: a find line above the note list, a separate result list, the
 * category tree and the four module bars. layoutNavigator lays these out in twips on every resize
 * or frame-width change. A user's choice of a row in either list goes to chooseNote or chooseMatch
 * through runCommand, and the row returned becomes the selection. selecting_ silences the
 * selection handlers while the code itself changes a list. listVersion_ rises with every change to
 * the lists, so a choice queued before a change is dropped. noteSelection_ and resultSelection_
 * hold the rows last taken, and the context is used only after attach.
 */
#include "shell/ui/F1.h"

#include "platform/ElidedLabel.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/StoredQString.h"
#include "platform/Twips.h"
#include "shell/CommandGuard.h"
#include "shell/Layout.h"
#include "shell/ModuleBars.h"
#include "shell/Navigator.h"
#include "shell/ui/TitleListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <utility>

namespace kestrane {
namespace {

QListView *makeList(QWidget *parent, TitleListModel *model, const QString &tooltip)
{
    auto *view = new QListView(parent);
    view->setModel(model);
    // Titles are only chosen here, never edited in place.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Every row has the same height, so the largest library lays out at once.
    view->setUniformItemSizes(true);
    view->setToolTip(tooltip);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Base, Qt::white);
    view->setPalette(palette);
    return view;
}

const char *barPictureName(BarPicture picture)
{
    switch (picture) {
    case BarPicture::Selected:
        return "bar-selected";
    case BarPicture::Hover:
        return "bar-hover";
    case BarPicture::SelectedHover:
        return "bar-selected-hover";
    case BarPicture::Normal:
        break;
    }
    // Normal, and any value the switch does not name, fall to the normal picture.
    return "bar-normal";
}

// The four tables below are indexed by module, in the order of the bars from top to bottom.
const char *const kModuleIcons[MODULE_COUNT] = { "notepad", "categories", "calculator", "options" };
const int kIconLeft[MODULE_COUNT] = { 40, 40, 45, 45 };
const int kIconTop[MODULE_COUNT] = { 30, 465, 900, 1350 };
const int kCaptionTop[MODULE_COUNT] = { 120, 560, 975, 1425 };
const int kCaptionLeft = 480;

} // namespace

F1::F1(QWidget *parent)
    : QFrame(parent)
    , editLine_(new QLineEdit(this))
    , noteModel_(new TitleListModel(this))
    , resultModel_(new TitleListModel(this))
    , treeLabel_(new QLabel(" Note Categories", this))
    , tree_(new QTreeWidget(this))
    , captionFrame_(new QWidget(this))
{
    setObjectName("F1");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setAutoFillBackground(true);
    setMouseTracking(true);
    QPalette panel = palette();
    // The panel's background takes the palette's highlight colour.
    panel.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    setPalette(panel);

    noteList_ = makeList(this, noteModel_, "Click to view an item");
    resultList_ = makeList(this, resultModel_, "Click to view an item");
    resultList_->hide();
    editLine_->setToolTip("Click to view an item");
    // textEdited fires only for typing, so text the code sets in the line never starts a search.
    connect(editLine_, &QLineEdit::textEdited, this, &F1::findTyped);
    // Return takes the row that the search made current.
    connect(editLine_, &QLineEdit::returnPressed, this, [this] {
        const QModelIndex found = noteList_->currentIndex();
        if (found.isValid())
            selectNote(found.row());
    });
    // A cleared current row arrives as -1.
    connect(
        noteList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &current) { onNoteRow(current.isValid() ? current.row() : -1); });
    connect(resultList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (selecting_)
                    return;
                // As for the note list: a save may fill the result list afresh.
                const int row = current.isValid() ? current.row() : -1;
                const int list = listVersion_;
                // The choice is queued and dropped if the result list changed in the meantime.
                QMetaObject::invokeMethod(
                    this,
                    [this, row, list] {
                        if (list == listVersion_)
                            onResultRow(row);
                    },
                    Qt::QueuedConnection);
            });

    treeLabel_->setFont(faceFont("Arial", 10));
    QPalette labelPalette = treeLabel_->palette();
    labelPalette.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    treeLabel_->setPalette(labelPalette);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setToolTip("Select category");
    connect(tree_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { emit categoryClicked(toStored(item->text(0))); });

    captionFrame_->setAutoFillBackground(false);
    captionFrame_->setFixedHeight(twipsToPixels(CAPTION_FRAME_HEIGHT));
    captionFrame_->setMouseTracking(true);
    buildModuleBars();
}

void F1::attach(Context &ctx)
{
    ctx_ = &ctx;
    showModuleBars();
}

void F1::buildModuleBars()
{
    for (int i = 0; i < MODULE_COUNT; ++i) {
        auto *bar = new PictureControl(captionFrame_);
        // The bars stand 435 twips apart; the last two are 5 twips wider.
        bar->setGeometry(twipsRect(0, 435 * i, i < 2 ? 4000 : 4005, 435));
        bar->setToolTip(moduleTooltip(i));
        auto *icon = new PictureControl(captionFrame_);
        icon->setGeometry(twipsRect(kIconLeft[i], kIconTop[i], 360, 360));
        icon->setPicture(picturePath("modules", kModuleIcons[i]));
        icon->setToolTip(moduleTooltip(i));
        auto *caption
            = new ElidedLabel(moduleCaption(i), captionFrame_, ElidedLabel::Width::FollowsText);
        caption->move(twipsPoint(kCaptionLeft, kCaptionTop[i]));
        // Up to the bar's right edge, whatever face the appearance gives it.
        caption->setMaximumWidth(twipsToPixels(4000 - kCaptionLeft - 60));
        caption->setFont(faceFont("Arial", 8));
        // The caption lets clicks and hovering through to the bar beneath it.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (PictureControl *part : { bar, icon }) {
            // A bar and its icon both choose the same module and both light the bar on entry.
            connect(part, &PictureControl::clicked, this, [this, i] { emit moduleChosen(i); });
            connect(part, &PictureControl::entered, this, [this, i] { hoverBar(i); });
        }
        bars_[size_t(i)] = bar;
    }
}

void F1::showModuleBars()
{
    // -1 means no bar is under the pointer.
    hoverBar(-1);
}

void F1::hoverBar(int module)
{
    // Before attach, module 0 counts as selected.
    const int selected = ctx_ ? ctx_->state.selectedModule : 0;
    for (int i = 0; i < MODULE_COUNT; ++i)
        bars_[size_t(i)]->setPicture(
            picturePath("modules", barPictureName(barPicture(i, selected, module))));
}

void F1::setFrameWidth(int twips)
{
    frameWidth_ = twips;
    layoutPanel();
}

void F1::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutPanel();
}

void F1::mouseMoveEvent(QMouseEvent *event)
{
    // The bars report their own entries, so a move over the panel itself means no bar is hovered.
    hoverBar(-1);
    emit pointerAtRest();
    QFrame::mouseMoveEvent(event);
}

void F1::layoutPanel()
{
    const NavigatorLayout l
        = layoutNavigator(pixelsToTwips(width()), pixelsToTwips(height()), frameWidth_);
    captionFrame_->setGeometry(0, twipsToPixels(l.captionFrameTop), width(),
                               captionFrame_->height());
    const QRect list
        = twipsRect(l.noteList.left, l.noteList.top, l.noteList.width, l.noteList.height);
    const int editHeight = editLine_->sizeHint().height();
    // The find line takes the top of the list's area and the note list the rest. The result list
    // covers the whole area, since the other two hide while it shows.
    editLine_->setGeometry(list.left(), list.top(), list.width(), editHeight);
    // The height is kept at zero or more when the area is shorter than the find line.
    noteList_->setGeometry(list.left(), list.top() + editHeight, list.width(),
                           std::max(0, list.height() - editHeight));
    resultList_->setGeometry(list);
    tree_->setGeometry(twipsRect(l.categoryTree.left, l.categoryTree.top, l.categoryTree.width,
                                 std::max(0, l.categoryTree.height)));
    treeLabel_->setGeometry(0, twipsToPixels(l.labelTop), width(), twipsToPixels(270));
    // Tells the frame where the note window now goes.
    emit layoutChanged(l.noteWindow.left, l.noteWindow.width, l.noteWindow.height);
}

void F1::setNoteList(const RecordTable &rows)
{
    selecting_ = true;
    // Choices queued for the old titles are dropped.
    ++listVersion_;
    std::vector<std::string> titles;
    titles.reserve(rows.size());
    for (const RecordRow &row : rows)
        titles.push_back(row.title.str());
    noteModel_->setTitles(std::move(titles));
    noteList_->selectionModel()->clearCurrentIndex();
    noteList_->clearSelection();
    noteSelection_ = -1;
    // The find line empties, since no note is selected in the new list.
    editLine_->clear();
    selecting_ = false;
}

int F1::noteListCount() const
{
    return noteModel_->rowCount();
}

void F1::selectRow(QListView *view, int row)
{
    selecting_ = true;
    // A negative row clears both the current row and the selection.
    if (row < 0) {
        view->selectionModel()->clearCurrentIndex();
        view->clearSelection();
    } else {
        const QModelIndex index = view->model()->index(row, 0);
        // selecting_ is set, so the handlers do not treat this as the user's choice.
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(index);
    }
    selecting_ = false;
}

void F1::selectNote(int entry)
{
    // The row already taken and rows past the end are ignored; -1 clears the choice without
    // showing a note.
    if (entry == noteSelection_ || entry >= noteListCount())
        return;
    selectRow(noteList_, entry);
    takeNoteChoice(entry);
}

void F1::highlightNote(int entry)
{
    // Rows past the end clear the highlight instead.
    if (entry >= noteListCount())
        entry = -1;
    selectRow(noteList_, entry);
    // Unlike selectNote, this only marks the row; no note is shown.
    followNoteSelection(entry);
}

void F1::followNoteSelection(int entry)
{
    noteSelection_ = entry;
    // The find line shows the selected title, or empties with no selection.
    editLine_->setText(entry >= 0 ? noteModel_->index(entry, 0).data().toString() : QString());
}

void F1::moveNote(int from, int to, const std::string &title)
{
    // A choice queued for an entry of the list before is dropped.
    ++listVersion_;
    selecting_ = true;
    noteModel_->moveTitle(from, to, title);
    selecting_ = false;
    // Moves the selection with its title. Selection 2 with 1 moved to 4 becomes 1. Selection 3
    // with 5 moved to 2 becomes 4.
    int selected = noteSelection_;
    if (selected == from)
        selected = to;
    else if (from < selected && selected <= to)
        --selected;
    else if (to <= selected && selected < from)
        ++selected;
    followNoteSelection(selected);
}

void F1::insertNote(int entry, const std::string &title)
{
    ++listVersion_;
    selecting_ = true;
    noteModel_->insertTitle(entry, title);
    selecting_ = false;
    // An insert at or above the selected row pushes it down one.
    followNoteSelection(noteSelection_ >= entry ? noteSelection_ + 1 : noteSelection_);
}

void F1::removeNote(int entry)
{
    ++listVersion_;
    const int selected = noteSelection_;
    selecting_ = true;
    noteModel_->removeTitle(entry);
    if (selected == entry) {
        noteList_->selectionModel()->clearCurrentIndex();
        noteList_->clearSelection();
    }
    selecting_ = false;
    // Removing the selected row clears the choice, and removing a row above it moves it up one.
    // Selection 5 with row 2 removed becomes 4.
    followNoteSelection(selected == entry ? -1 : selected > entry ? selected - 1 : selected);
}

void F1::onNoteRow(int row)
{
    if (selecting_ || row == noteSelection_)
        return;
    // Showing the note may save the one shown, which fills this list afresh: the choice
    // runs once the list has finished its own selection change.
    const int list = listVersion_;
    QMetaObject::invokeMethod(
        this,
        [this, row, list] {
            // Checked again when it runs, since a later choice may already have taken this row.
            if (list == listVersion_ && row != noteSelection_)
                takeNoteChoice(row);
        },
        Qt::QueuedConnection);
}

void F1::takeNoteChoice(int row)
{
    noteSelection_ = row;
    editLine_->setText(row >= 0 ? noteModel_->index(row, 0).data().toString() : QString());
    // -1 only clears the choice and the find line.
    if (row >= 0)
        showChosenNote(row);
}

void F1::showChosenNote(int entry)
{
    // Before attach nothing is shown.
    if (!ctx_)
        return;
    emit pointerAtRest();
    // The list keeps the entry of the note shown: saving a changed title first sorts the
    // list again, and a note that could not be saved stays shown.
    int shown = -1;
    // shown stays -1 unless chooseNote returns, and -1 leaves the selection as it is.
    runCommand(ctx_->prompter, [&] { shown = chooseNote(*ctx_, entry); });
    // The list follows the note actually shown if it differs, for example after a save re-sorted
    // the titles. Rows outside the list are ignored.
    if (shown != noteSelection_ && shown >= 0 && shown < noteListCount()) {
        selectRow(noteList_, shown);
        noteSelection_ = shown;
        editLine_->setText(noteModel_->index(shown, 0).data().toString());
    }
    // The bars are drawn again for the selected module, with none hovered.
    showModuleBars();
}

void F1::findTyped(const QString &text)
{
    // Emptying the line leaves the current row where it is.
    if (text.isEmpty())
        return;
    const QModelIndexList found
        = noteModel_->match(noteModel_->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchStartsWith);
    if (found.isEmpty())
        return;
    selecting_ = true;
    // NoUpdate moves the current row without selecting it. Together with selecting_, this keeps
    // the note from showing until Return takes it.
    noteList_->selectionModel()->setCurrentIndex(found.front(), QItemSelectionModel::NoUpdate);
    noteList_->scrollTo(found.front());
    selecting_ = false;
}

void F1::setResultList(const std::vector<std::string> &titles)
{
    selecting_ = true;
    // Choices queued for the old results are dropped.
    ++listVersion_;
    resultModel_->setTitles(titles);
    resultList_->selectionModel()->clearCurrentIndex();
    resultList_->clearSelection();
    resultSelection_ = -1;
    selecting_ = false;
}

void F1::selectResult(int entry)
{
    if (entry == resultSelection_ || entry >= resultModel_->rowCount())
        return;
    selectRow(resultList_, entry);
    // Called directly, since selectRow's change was silenced by selecting_.
    onResultRow(entry);
}

void F1::highlightResult(int entry)
{
    if (entry >= resultModel_->rowCount())
        entry = -1;
    selectRow(resultList_, entry);
    // The row is marked and recorded without running chooseMatch.
    resultSelection_ = entry;
}

void F1::onResultRow(int row)
{
    if (selecting_ || row == resultSelection_)
        return;
    // Recorded even for -1 or before attach, so the same row is not taken twice.
    resultSelection_ = row;
    if (row < 0 || !ctx_)
        return;
    int shown = -1;
    runCommand(ctx_->prompter, [&] { shown = chooseMatch(*ctx_, row); });
    // The list follows the match actually shown if it differs from the row chosen.
    if (shown != resultSelection_ && shown >= 0 && shown < resultModel_->rowCount()) {
        selectRow(resultList_, shown);
        resultSelection_ = shown;
    }
}

void F1::showNoteList()
{
    resultList_->hide();
    editLine_->show();
    noteList_->show();
}

void F1::showResultList()
{
    editLine_->hide();
    noteList_->hide();
    resultList_->show();
}

bool F1::resultListVisible() const
{
    // isHidden reports the list's own flag, so this stays true after showResultList even while the
    // whole panel is hidden.
    return !resultList_->isHidden();
}

void F1::setCategoryNodes(const std::vector<TreeNode> &nodes)
{
    tree_->clear();
    const QIcon icon(picturePath("tree", "category"));
    QList<QTreeWidgetItem *> items;
    for (const TreeNode &node : nodes) {
        auto *item = new QTreeWidgetItem(QStringList { fromStored(node.text) });
        // The node's key goes with the item under UserRole; the shown text is converted from the
        // stored form.
        item->setData(0, Qt::UserRole, QString::fromStdString(node.key));
        item->setIcon(0, icon);
        items.append(item);
    }
    // All top-level items are added in one call after the tree is cleared.
    tree_->addTopLevelItems(items);
}

void F1::setVisible(bool visible)
{
    QFrame::setVisible(visible);
}

} // namespace kestrane
