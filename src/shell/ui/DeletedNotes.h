#pragma once
// The "Deleted Notes" dialog: the notes the library keeps after their deletion, newest
// first, to restore one or to remove it for good. Not modal.
#include "state/DeletedNotesView.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace kestrane {

class DeletedNotes : public QDialog, public DeletedNotesView
{
    Q_OBJECT
public:
    explicit DeletedNotes(QWidget *frame);

    void showNotes(const std::vector<DeletedNoteLine> &lines,
                   const std::string &emptyText) override;
    std::optional<uint32_t> chosenNote() const override;
    void showDialog() override;

    QListWidget *list() const { return list_; }

signals:
    void restoreRequested();
    void removeRequested();

private:
    QListWidget *list_;
    QLabel *empty_;
    QPushButton *restore_;
    QPushButton *remove_;
};

} // namespace kestrane
