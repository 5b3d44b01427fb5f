/*
 * Builds the library-name dialog at a fixed size in twips, with a heading, a labelled name box and
 * OK and Cancel buttons, and runs its OK through runCommand. showDialog clears the name, centres
 * the dialog and reports it through dialogOpening. Hiding the dialog, by any path, calls
 * frameOnTopAgain. Everything that needs the context is skipped until attach.
 */
#include "shell/ui/Libname.h"

#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/Twips.h"
#include "shell/CommandGuard.h"
#include "shell/OpenLibrary.h"
#include "state/StayOnTop.h"
#include "store/LibraryHeader.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestrane {

Libname::Libname(QWidget *frame)
    : QDialog(frame,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , name_(new QLineEdit(this))
{
    setObjectName("Libname");
    setWindowTitle("Enter Library Name");
    setModal(false);
    setFixedSize(twipsSize(5355, 2640));
    const QFont arial9 = faceFont("Arial", 9);

    auto *heading = new QLabel("Create a new Kestrane file and folder library.", this);
    heading->setFont(faceFont("Arial", 12));
    heading->setWordWrap(true);
    setTextColour(heading, Qt::white);
    heading->setGeometry(twipsRect(360, 240, 3135, 615));

    auto *label = new QLabel("Library Name", this);
    label->setFont(arial9);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twipsRect(240, 1545, 1095, 255));
    label->setBuddy(name_);

    name_->setFont(arial9);
    name_->setGeometry(twipsRect(1560, 1440, 3375, 375));

    auto *okButton = new QPushButton("OK", this);
    okButton->setFont(arial9);
    okButton->setGeometry(twipsRect(2280, 2040, 1215, 375));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &Libname::ok);
    auto *cancelButton = new QPushButton("Cancel", this);
    cancelButton->setFont(arial9);
    cancelButton->setGeometry(twipsRect(3720, 2040, 1215, 375));
    // Cancel closes the dialog, which hides it and so also reaches hideEvent.
    connect(cancelButton, &QPushButton::clicked, this, &Libname::close);
}

void Libname::showDialog()
{
    // The name is cleared on every opening, so text from an earlier opening never carries over.
    name_->clear();
    showCentredOnScreen(this);
    name_->setFocus();
    if (ctx_)
        dialogOpening(*ctx_, AppWindow::Libname, false);
}

void Libname::ok()
{
    if (ctx_)
        runCommand(ctx_->prompter,
                   [this] { libnameOk(*ctx_, name_->text().toStdString(), [this] { close(); }); });
}

void Libname::paintEvent(QPaintEvent *)
{
    // The dialog has no painted frame of its own; the whole face is the background picture.
    paintBackground(this, picturePath("app", "libname-background"));
}

void Libname::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (ctx_)
        frameOnTopAgain(*ctx_);
}

} // namespace kestrane
