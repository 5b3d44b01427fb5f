#pragma once
// The security dialog: sets, changes or removes the open library's password and its
// reminder. Not modal; the frame stays usable while it is open.
#include "state/SecurityView.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace kestrane {

class Security : public QDialog, public SecurityView
{
    Q_OBJECT
public:
    explicit Security(QWidget *frame);

    // SecurityView
    std::string newPassword() const override;
    std::string repeatedPassword() const override;
    std::string reminder() const override;
    void setEntries(const std::string &reminder) override;
    void clearPasswords() override;
    void showDialog() override;
    void hideDialog() override;

    QLineEdit *passwordBox() const { return password_; }
    QLineEdit *repeatBox() const { return repeat_; }
    QPlainTextEdit *reminderBox() const { return reminder_; }

    void ok();
    // "Clear": empties the three boxes; nothing is stored until "Ok".
    void clear();
    // "Cancel", Escape and the frame's close button.
    void reject() override;

signals:
    // "Ok", and "Cancel" (also Escape and the frame's close button): the shell stores or
    // drops what was typed.
    void okRequested();
    void cancelRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *password_;
    QLineEdit *repeat_;
    QPlainTextEdit *reminder_;
};

} // namespace kestrane
