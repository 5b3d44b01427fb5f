#pragma once
// The password prompt "Kestrane Security": asks for the password of a protected library
// before it is loaded. For a library being opened it stands alone on the desktop (the
// frame is hidden meanwhile); for the add-notes window's source the frame stays. It cannot
// be closed from its frame: Submit or Cancel ends it.
#include "state/AddNotesView.h"
#include "state/Context.h"
#include "state/FramePorts.h"

#include <QDialog>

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
    // sourceList is the add-notes window, which lists a protected source once unlocked.
    void attach(Context &ctx, AddNotesView &sourceList)
    {
        ctx_ = &ctx;
        sourceList_ = &sourceList;
    }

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Context *ctx_ = nullptr;
    AddNotesView *sourceList_ = nullptr;
    QLabel *fileLabel_;
    QLineEdit *box_;
    QPushButton *submit_;
    QPushButton *cancel_;
};

} // namespace kestrane
