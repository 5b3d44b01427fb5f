/*
 * Builds the non-modal links dialog: a heading shrunk to fit its band, one row each for web links
 * and e-mail addresses, and a Close button, all placed in twips. Each row's paste button fills its
 * box from the clipboard, and its Attach button or Enter in its box emits attachRequested for that
 * row's type. The event filter watches the heading for font changes and both boxes for focus,
 * announcing which box got focus and selecting its text. Every hide, whether from Close,
 * hideDialog or the title bar, emits dialogHidden after the base handling.
 */
#include "attachments/ui/Links.h"

#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/StoredQString.h"
#include "platform/Twips.h"
#include "state/Clipboard.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>
#include <QToolButton>

namespace kestrane {
namespace {

struct RowTexts
{
    const char *label;
    const char *pasteTip;
    const char *attachTip;
    const char *pasteName; // objectName of the paste button, as the design names it
    const char *attachName;
};

// Any type other than WebLink gets the e-mail row's texts and button names.
RowTexts rowTexts(LinkType type)
{
    if (type == WebLink)
        return { "Internet", "Paste hyperlink", "Add hyperlink to list", "Command4", "Command1" };
    return { "E-mail", "Paste e-mail address", "Add e-mail to list", "Command5", "Command2" };
}

constexpr double kHeadingPoints = 12;
constexpr double kSmallestHeadingPoints = 6;

} // namespace

Links::Links(QWidget *frame, Clipboard &clipboard)
    : QDialog(frame,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , clipboard_(clipboard)
{
    setObjectName("Links");
    setWindowTitle("Attach links");
    setModal(false);
    setFixedSize(twipsSize(6735, 3690));

    heading_ = new QLabel(
        "Assign an unlimited number of internet links and e-mail addresses to the current record.",
        this);
    heading_->setObjectName("Label1");
    heading_->setWordWrap(true);
    setTextColour(heading_, Qt::white);
    // Inside the band, left of its picture of a link.
    heading_->setGeometry(twipsRect(360, 480, 5190, 900));
    heading_->setFont(faceFont("Arial", kHeadingPoints));
    heading_->installEventFilter(this);
    // Runs after the geometry and font are set, so the fit is measured against the band's real
    // size.
    fitHeading();

    buildRow(WebLink, 1800);
    buildRow(EmailAddress, 2400);

    auto *close = new QPushButton(QIcon(picturePath("links", "close")), "Close", this);
    close->setObjectName("Command3");
    close->setToolTip("Close Link module");
    close->setAutoDefault(false);
    close->setGeometry(twipsRect(5280, 3000, 1215, 375));
    connect(close, &QPushButton::clicked, this, &Links::hide);
}

void Links::fitHeading()
{
    // setFont below sends a FontChange to the heading, which the event filter routes back here;
    // the flag stops that re-entry.
    if (fittingHeading_)
        return;
    fittingHeading_ = true;
    // The heading's own size, or the largest smaller one at which it fits the band.
    QFont font = heading_->font();
    // Steps down half a point at a time: if the text needs more height than the band at 12 points,
    // 11.5 is tried, then 11, and so on; when nothing fits, the heading stays at 6 points.
    for (double points = kHeadingPoints; points >= kSmallestHeadingPoints; points -= 0.5) {
        font.setPointSizeF(points);
        heading_->setFont(font);
        if (heading_->heightForWidth(heading_->width()) <= heading_->height())
            break;
    }
    fittingHeading_ = false;
}

void Links::buildRow(LinkType type, int top)
{
    const RowTexts texts = rowTexts(type);
    auto *box = new QLineEdit(this);
    box->setGeometry(twipsRect(1580, top, 3980, 375));
    box->installEventFilter(this);
    (type == WebLink ? webBox_ : emailBox_) = box;

    auto *label = new QLabel(texts.label, this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(twipsRect(600, top, 900, 375));
    label->setBuddy(box);

    auto *paste = new QToolButton(this);
    paste->setObjectName(texts.pasteName);
    paste->setIcon(QIcon(picturePath("links", "paste")));
    paste->setToolTip(texts.pasteTip);
    paste->setAutoRaise(true);
    paste->setGeometry(twipsRect(240, top, 320, 320));
    // Pasting replaces the box's whole text rather than inserting at the caret.
    connect(paste, &QToolButton::clicked, this,
            [this, box] { box->setText(fromStored(clipboard_.text())); });

    auto *attachButton = new QPushButton("Attach", this);
    attachButton->setObjectName(texts.attachName);
    attachButton->setToolTip(texts.attachTip);
    attachButton->setAutoDefault(false);
    attachButton->setGeometry(twipsRect(5760, top, 855, 375));
    (type == WebLink ? attachWeb_ : attachEmail_) = attachButton;
    // One lambda serves both the button and Enter, so both paths emit the same signal for this
    // row's type.
    const auto attachLink = [this, type] { emit attachRequested(type); };
    connect(attachButton, &QPushButton::clicked, this, attachLink);
    connect(box, &QLineEdit::returnPressed, this, attachLink);
}

std::string Links::boxText(LinkType type) const
{
    return toStored(box(type)->text());
}

void Links::setBoxText(LinkType type, const std::string &text)
{
    box(type)->setText(fromStored(text));
}

void Links::showDialog()
{
    // Centres the dialog over its parent; without a parent it opens wherever it last stood.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    show();
    // raise and activateWindow bring an already open dialog to the front.
    raise();
    activateWindow();
}

void Links::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The background is loaded on every paint; if the picture is missing or invalid, only the
    // white fill shows.
    QSvgRenderer background(picturePath("links", "background"));
    if (background.isValid())
        background.render(&painter, QRectF(rect()));
}

void Links::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    emit dialogHidden();
}

bool Links::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == heading_) {
        // A face given by the appearance may need a smaller size to fit the band.
        if (event->type() == QEvent::FontChange)
            fitHeading();
        // Heading events still go to the base filter, so nothing is swallowed.
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusIn) {
        // Only the heading and the two boxes carry this filter, so anything that is not the web
        // box is the e-mail box.
        const LinkType type = watched == webBox_ ? WebLink : EmailAddress;
        emit boxFocused(type);
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, box(type), &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kestrane
