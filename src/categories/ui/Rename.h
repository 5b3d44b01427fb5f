#pragma once
// The "Rename Category" dialog: one box for the new name, OK and Cancel. It does not
// block the frame; OK hands the typed name over and the dialog closes.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestrane {

class Rename : public QDialog
{
    Q_OBJECT

public:
    explicit Rename(QWidget *parent = nullptr);

    // Shows the dialog with its box holding text.
    void openWith(const QString &text);
    QString text() const;

signals:
    // OK was pressed with this text in the box.
    void renameRequested(const QString &newName);

private:
    void ok();

    QLineEdit *text1_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
};

} // namespace kestrane
