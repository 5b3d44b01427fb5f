#pragma once
// The password prompt "Kestrane Security": asks for the password of a protected library
// before it is loaded. For a library being opened it stands alone on the desktop (the
// frame is hidden meanwhile); for the add-notes window's source the frame stays. It cannot
// be closed from its frame: Submit or Cancel ends it.
#include "state/FramePorts.h"

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrane {

class Password : public QDialog, public PasswordGate
{
    Q_OBJECT
public:
    static constexpr const char *PLACEHOLDER = "Password Required";

    Password();

    // PasswordGate
    void askLibraryPassword(const std::string &fileTitle) override;
    void clearPasswordBox() override;
    void closePasswordPrompt() override;

    QLineEdit *passwordBox() const { return box_; }
    QLabel *fileLabel() const { return fileLabel_; }
    QPushButton *submitButton() const { return submit_; }
    QPushButton *cancelButton() const { return cancel_; }

    void submit();
    // Escape answers as Cancel.
    void reject() override;

signals:
    // Submit or Enter with the typed password (Windows-1252); Cancel or Escape.
    void submitted(const std::string &password);
    void cancelled();
    // The prompt is on screen, in front of the program's other windows.
    void shownInFront();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *fileLabel_;
    QLineEdit *box_;
    QPushButton *submit_;
    QPushButton *cancel_;
};

} // namespace kestrane
