/*
 * Shows the library's deleted notes in a list, each item carrying its note's id under
 * Qt::UserRole. The Restore and Remove buttons and a double-click only emit signals for the caller
 * to act on. showNotes refills the list and makes the first row current. With no notes it shows
 * the given empty text and disables both action buttons. chosenNote reads the id back from the
 * current item. Close only hides the dialog, so the same window is shown and refilled again.
 */
#include "shell/ui/DeletedNotes.h"

#include "platform/StoredQString.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrane {

DeletedNotes::DeletedNotes(QWidget *frame)
    : QDialog(frame)
    , list_(new QListWidget(this))
    , empty_(new QLabel(this))
    , restore_(new QPushButton("&Restore", this))
    , remove_(new QPushButton("Remove &Permanently", this))
{
    setObjectName("DeletedNotes");
    setWindowTitle("Deleted Notes");
    setModal(false);
    list_->setObjectName("List1");
    empty_->setObjectName("Label1");
    empty_->setWordWrap(true);
    restore_->setObjectName("Command1");
    restore_->setToolTip("Bring the chosen note back at the end of the library");
    remove_->setObjectName("Command2");
    remove_->setToolTip("Remove the chosen note for good");
    auto *close = new QPushButton("&Close", this);
    close->setObjectName("Command3");

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(restore_, QDialogButtonBox::ActionRole);
    buttons->addButton(remove_, QDialogButtonBox::ActionRole);
    buttons->addButton(close, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    // The stretch of 1 gives the list all extra height when the dialog grows.
    layout->addWidget(list_, 1);
    layout->addWidget(empty_);
    layout->addWidget(buttons);
    resize(480, 320);

    connect(restore_, &QPushButton::clicked, this, &DeletedNotes::restoreRequested);
    connect(remove_, &QPushButton::clicked, this, &DeletedNotes::removeRequested);
    // A double-click on an item does the same as Restore.
    connect(list_, &QListWidget::itemDoubleClicked, this, &DeletedNotes::restoreRequested);
    // Hidden, not destroyed, so the same dialog can be shown again.
    connect(close, &QPushButton::clicked, this, &DeletedNotes::hide);
}

void DeletedNotes::showNotes(const std::vector<DeletedNoteLine> &lines,
                             const std::string &emptyText)
{
    // Clearing deletes the old items before the new ones are added.
    list_->clear();
    for (const DeletedNoteLine &line : lines) {
        auto *item = new QListWidgetItem(fromStored(line.text), list_);
        // The id travels with the item, so chosenNote stays correct whatever order the texts take.
        item->setData(Qt::UserRole, line.id);
    }
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    // The empty text shows only when there are no lines.
    empty_->setText(lines.empty() ? fromStored(emptyText) : QString());
    empty_->setVisible(lines.empty());
    restore_->setEnabled(!lines.empty());
    remove_->setEnabled(!lines.empty());
}

std::optional<uint32_t> DeletedNotes::chosenNote() const
{
    const QListWidgetItem *item = list_->currentItem();
    // With no current item, as when the list is empty, there is no chosen note.
    if (!item)
        return std::nullopt;
    return item->data(Qt::UserRole).toUInt();
}

void DeletedNotes::showDialog()
{
    show();
    raise();
    activateWindow();
}

} // namespace kestrane
