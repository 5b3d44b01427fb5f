/*
 * Implements the password gate as a dialog that asks for a protected library's password.
 * askLibraryPassword shows the file title and a readable placeholder in the box, centres the
 * dialog and emits shownInFront. The event filter clears the placeholder on the first key that
 * types text and switches the box to hidden echo. Enter or Submit emits submitted with the text
 * converted to Windows-1252, and Cancel or Escape emits cancelled. Neither hides the dialog: only
 * closePasswordPrompt does, and closing from the frame is ignored.
 */
#include "security/ui/Password.h"

#include "platform/Cp1252Validator.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/StoredQString.h"
#include "platform/Twips.h"
#include "security/LibraryPassword.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kestrane {
namespace {

// Turning off auto-default keeps Enter in the box to one submit, through returnPressed.
QPushButton *promptButton(const QString &caption, QWidget *parent, const QRect &place)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(place);
    // Enter belongs to the password box, which submits; a default button would submit twice.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// With no parent the prompt is a top-level window. The title hint without the close-button hint
// leaves the title bar without a close button.
Password::Password()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , fileLabel_(new QLabel(this))
    , box_(new QLineEdit(this))
    , submit_(promptButton("Submit", this, twipsRect(1215, 930, 1215, 345)))
    , cancel_(promptButton("Cancel", this, twipsRect(2610, 930, 1215, 345)))
{
    setObjectName("Password");
    setWindowTitle("Kestrane Security");
    setModal(false);
    setFixedSize(twipsSize(5040, 1380));

    fileLabel_->setObjectName("Label46");
    QFont bold = fileLabel_->font();
    bold.setBold(true);
    fileLabel_->setFont(bold);
    fileLabel_->setAlignment(Qt::AlignCenter);
    setTextColour(fileLabel_, Qt::white);
    fileLabel_->setGeometry(twipsRect(120, 60, 4800, 300));

    box_->setObjectName("Text10");
    box_->setFont(faceFont("Arial", 9));
    box_->setAlignment(Qt::AlignCenter);
    box_->setMaxLength(PASSWORD_WIDTH);
    // The box accepts only what the validator passes, so that submit can convert the text to
    // Windows-1252.
    box_->setValidator(new Cp1252Validator(box_));
    box_->setStyleSheet(
        "QLineEdit { color: rgb(128, 128, 128); lineedit-password-character: 42; }");
    box_->setGeometry(twipsRect(600, 465, 3840, 345));
    // The filter watches the box's keys for the placeholder switch in eventFilter.
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::returnPressed, this, &Password::submit);
    connect(submit_, &QPushButton::clicked, this, &Password::submit);
    connect(cancel_, &QPushButton::clicked, this, &Password::reject);
}

void Password::askLibraryPassword(const std::string &fileTitle)
{
    fileLabel_->setText(QString::fromStdString(fileTitle));
    // A previous prompt may have left the box in Password echo. Normal echo is needed so the
    // placeholder can be read.
    box_->setEchoMode(QLineEdit::Normal);
    box_->setText(PLACEHOLDER);
    showCentredOnScreen(this);
    // Focus is set after the dialog is shown, so the first key reaches the box.
    box_->setFocus();
    emit shownInFront();
}

// The placeholder is not restored and the echo mode stays as it was, so the next keys are hidden
// at once.
void Password::clearPasswordBox()
{
    box_->clear();
    box_->setFocus();
}

void Password::closePasswordPrompt()
{
    hide();
}

void Password::submit()
{
    emit submitted(toCp1252(box_->text()));
}

void Password::reject()
{
    emit cancelled();
}

bool Password::eventFilter(QObject *watched, QEvent *event)
{
    // The first key typed replaces the placeholder, and from then on the box hides what it
    // holds.
    if (watched == box_ && event->type() == QEvent::KeyPress
        && !static_cast<QKeyEvent *>(event)->text().isEmpty()) {
        if (box_->text() == PLACEHOLDER)
            box_->clear();
        box_->setEchoMode(QLineEdit::Password);
    }
    // The base result lets the key reach the box, so the key that cleared the placeholder becomes
    // its first character.
    return QDialog::eventFilter(watched, event);
}

void Password::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the prompt open until Submit or Cancel is handled.
    event->ignore();
}

void Password::paintEvent(QPaintEvent *)
{
    paintBackground(this, picturePath("app", "password-background"));
}

} // namespace kestrane
