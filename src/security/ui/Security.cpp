/*
 * Implements the security view as a dialog with two password boxes and a multi-line reminder. The
 * shell reads them through newPassword, repeatedPassword and reminder after okRequested, and fills
 * them through setEntries. Ok emits okRequested. Cancel, Escape and the frame's close button go
 * through reject and emit cancelRequested. The dialog never hides itself, so it stays open until
 * the shell calls hideDialog. The reminder is kept in stored text with CR LF line ends, and shown
 * in the edit with plain line feeds.
 */
#include "security/ui/Security.h"

#include "formats/Text.h"
#include "platform/Cp1252Validator.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/StoredQString.h"
#include "platform/Twips.h"
#include "security/LibraryPassword.h"
#include "state/Clipboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kestrane {
namespace {

// The shared left edge and width, in twips, line up both password boxes and the reminder in one
// column, with their labels to the left.
constexpr int kBoxLeft = 2160;
constexpr int kBoxWidth = 4335;

// The label goes into the box's own parent, ends just left of the box column and is the box's
// buddy, so its mnemonic and accessible text point at the box.
QLabel *boxLabel(const QString &caption, QWidget *box, int top)
{
    auto *label = new QLabel(caption, box->parentWidget());
    label->setFont(faceFont("Arial", 9));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twipsRect(240, top, 1800, 345));
    label->setBuddy(box);
    return label;
}

// Each password box hides its text, is limited to PASSWORD_WIDTH characters, and accepts only what
// the Windows-1252 validator passes, so toCp1252 gets text it can convert.
QLineEdit *passwordEntry(QWidget *dialog, const QString &name, int top)
{
    auto *box = new QLineEdit(dialog);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(PASSWORD_WIDTH);
    box->setValidator(new Cp1252Validator(box));
    box->setStyleSheet("QLineEdit { lineedit-password-character: 42; }");
    box->setGeometry(twipsRect(kBoxLeft, top, kBoxWidth, 345));
    return box;
}

// All three buttons share one row at 4425 twips. Auto-default is off so that only Ok, set as
// default below, answers Enter.
QPushButton *dialogButton(const QString &caption, QWidget *dialog, int left)
{
    auto *button = new QPushButton(caption, dialog);
    button->setFont(faceFont("Arial", 9));
    button->setGeometry(twipsRect(left, 4425, 1215, 375));
    button->setAutoDefault(false);
    return button;
}

} // namespace

// Unlike the password prompt, the window keeps its close button. QDialog routes that close to
// reject, and because reject does not hide the dialog, the window stays open.
Security::Security(QWidget *frame)
    : QDialog(frame,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , password_(passwordEntry(this, "Text2", 1680))
    , repeat_(passwordEntry(this, "Text3", 2145))
    , reminder_(new QPlainTextEdit(this))
{
    setObjectName("Security");
    setWindowTitle("Security");
    setModal(false);
    setFixedSize(twipsSize(6855, 5100));

    auto *heading
        = new QLabel("Assign a password to restrict access to notes and links in this file.", this);
    heading->setObjectName("Label1");
    heading->setFont(faceFont("Arial", 11.25));
    heading->setWordWrap(true);
    setTextColour(heading, Qt::white);
    heading->setGeometry(twipsRect(360, 180, 5640, 660));
    // What the password does, and what it does not: the notes stay readable in the file.
    auto *scope = new QLabel("The password keeps Kestrane from opening this library without it. "
                             "It does not encrypt the notes: other programs can still read the "
                             "file.",
                             this);
    scope->setObjectName("Label4");
    scope->setFont(faceFont("Arial", 8));
    scope->setWordWrap(true);
    setTextColour(scope, QColor(64, 64, 64));
    scope->setGeometry(twipsRect(360, 1035, 6135, 480));

    boxLabel("Enter Password", password_, 1680)->setObjectName("Label2");
    boxLabel("Repeat Password", repeat_, 2145)->setObjectName("Label3");
    reminder_->setObjectName("Text4");
    reminder_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reminder_->setGeometry(twipsRect(kBoxLeft, 2610, kBoxWidth, 1425));
    // The filter tidies and selects the reminder each time it takes focus; see eventFilter.
    reminder_->installEventFilter(this);
    QLabel *reminderLabel = boxLabel("Reminder", reminder_, 2610);
    reminderLabel->setObjectName("Label5");
    // The reminder box is tall, so its label is aligned to the top rather than the centre.
    reminderLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto *rule = filledFrame(this, Qt::gray, QColor());
    // The separator is drawn one pixel high at 4230 twips, just above the button row.
    rule->setGeometry(twipsToPixels(240), twipsToPixels(4230), twipsToPixels(6375), 1);

    QPushButton *okButton = dialogButton("Ok", this, 2865);
    okButton->setObjectName("Command1");
    // Enter in a password box answers "Ok"; in the reminder it starts a new line.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &Security::ok);
    QPushButton *cancelButton = dialogButton("Cancel", this, 4125);
    cancelButton->setObjectName("Command2");
    connect(cancelButton, &QPushButton::clicked, this, &Security::reject);
    QPushButton *clearButton = dialogButton("Clear", this, 5385);
    clearButton->setObjectName("Command3");
    connect(clearButton, &QPushButton::clicked, this, &Security::clear);
}

std::string Security::newPassword() const
{
    return toCp1252(password_->text());
}

std::string Security::repeatedPassword() const
{
    return toCp1252(repeat_->text());
}

std::string Security::reminder() const
{
    // The reminder is converted to stored text with CR LF line ends, the reverse of what
    // setEntries does when filling the edit.
    return withCrLf(toStored(reminder_->toPlainText()));
}

// The passwords are cleared as well, so nothing typed in an earlier session survives reopening.
void Security::setEntries(const std::string &reminder)
{
    clearPasswords();
    QString text = fromStored(reminder);
    // Stored CR LF pairs become single line feeds for the edit. For example, "a\r\nb" is shown as
    // two lines, "a" and "b".
    text.replace("\r\n", "\n");
    reminder_->setPlainText(text);
}

void Security::clearPasswords()
{
    password_->clear();
    repeat_->clear();
}

void Security::showDialog()
{
    showCentredOnScreen(this);
    // Focus is set after showing, so typing starts in the first password box.
    password_->setFocus();
}

void Security::hideDialog()
{
    // Hiding keeps all entries; the next setEntries or clear resets them.
    hide();
}

void Security::ok()
{
    emit okRequested();
}

// The boxes are emptied but nothing is stored or emitted; the shell only acts on okRequested.
void Security::clear()
{
    clearPasswords();
    reminder_->clear();
    password_->setFocus();
}

void Security::reject()
{
    emit cancelRequested();
}

bool Security::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == reminder_ && event->type() == QEvent::FocusIn) {
        // The text goes through stored form and back so that trimBlanks works on stored text. For
        // example, "  my cat  " becomes "my cat". Selecting all lets typing replace the whole
        // reminder.
        reminder_->setPlainText(fromStored(trimBlanks(toStored(reminder_->toPlainText()))));
        reminder_->selectAll();
    }
    // The base result lets the focus event still reach the reminder.
    return QDialog::eventFilter(watched, event);
}

void Security::paintEvent(QPaintEvent *)
{
    paintBackground(this, picturePath("app", "security-background"));
}

} // namespace kestrane
