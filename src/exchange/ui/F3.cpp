/*
 * Builds the add-notes window from Qt widgets and turns what the user does into signals for the
 * shell; the window itself reads and changes no library. Choosing a row of the title list copies
 * its text into the read-only line above and reports the entry. The add label and the add picture
 * both lead to addChosenNote through the event filter, and only while enabled. Over the picture a
 * bordered frame appears, turns white while the button is down, and is hidden by the next move
 * over the window itself.
 */
#include "exchange/ui/F3.h"

#include "platform/Fonts.h"
#include "platform/StoredQString.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrane {
namespace {

// Border of the frame over the add picture; a press turns it white until release.
const QColor kShapeColour(255, 192, 128);
// Like every module window, 5000 twips wide.
constexpr int kWidth = 5000;
constexpr int kHeight = 6000;

// A named push button with its tip, in the 9.75-point face the labels use.
QPushButton *button(const QString &name, const QString &text, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFont(faceFont("Arial", 9.75));
    return b;
}

// The selector matches the object name, so the border draws only on a frame named Shape1.
void setShapeBorder(QFrame *shape, const QColor &colour)
{
    shape->setStyleSheet(
        QString("QFrame#Shape1 { border: 2px solid %1; border-radius: 6px; }").arg(colour.name()));
}

} // namespace

F3::F3(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("F3");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setFont(faceFont("Arial", 8.25));
    setMouseTracking(true);

    label1_ = new QLabel("Add notes from another Kestrane file.", this);
    label1_->setObjectName("Label1");
    label1_->setFont(faceFont("Arial", 9.75));
    command3_ = button("Command3", "Open Kestrane File", "Open source file", this);
    comboText_ = new QLineEdit(this);
    comboText_->setObjectName("Combo1Text");
    comboText_->setReadOnly(true);
    comboText_->setToolTip("Click to select item");
    list_ = new QListWidget(this);
    list_->setObjectName("Combo1");
    list_->setToolTip("Click to select item");

    image1_ = new QLabel(this);
    image1_->setObjectName("Image1");
    image1_->setPixmap(QIcon(":/pictures/exchange/addnote.svg").pixmap(48, 48));
    image1_->setFixedSize(twipsSize(1200, 900));
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setCursor(Qt::PointingHandCursor);
    image1_->setToolTip("Add selected note");
    image1_->setMouseTracking(true);
    image1_->installEventFilter(this);
    // A child of the picture, so its geometry is in the picture's coordinates; passing mouse
    // events through keeps the picture's filter seeing them.
    shape1_ = new QFrame(image1_);
    shape1_->setObjectName("Shape1");
    shape1_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setShapeBorder(shape1_, kShapeColour);
    shape1_->hide();

    label2_ = new QLabel("Add Note", this);
    label2_->setObjectName("Label2");
    label2_->setFont(faceFont("Arial", 9.75));
    label2_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label2_->setStyleSheet("QLabel:enabled { color: rgb(255, 0, 0); }");
    label2_->setToolTip("Add selected note");
    label2_->setCursor(Qt::PointingHandCursor);
    label2_->installEventFilter(this);
    command2_ = button("Command2", "Close", "Close source file", this);
    setAddEnabled(false);

    auto *addRow = new QHBoxLayout;
    addRow->addStretch(1);
    addRow->addWidget(label2_);
    addRow->addWidget(image1_);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(label1_);
    layout->addWidget(command3_, 0, Qt::AlignLeft);
    layout->addWidget(comboText_);
    layout->addWidget(list_, 1);
    layout->addLayout(addRow);
    layout->addWidget(command2_, 0, Qt::AlignRight);

    connect(command3_, &QPushButton::clicked, this, &F3::openSourceRequested);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, as when the list empties, clears the line and reports nothing.
        comboText_->setText(row < 0 ? QString() : list_->item(row)->text());
        if (row >= 0)
            emit sourceNoteChosen(row);
    });
    // A click on the current row changes no row, so this reports it; a click onto a new row
    // reports the entry twice.
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit sourceNoteChosen(list_->row(item)); });
    connect(command2_, &QPushButton::clicked, this, [this] {
        emit sourceClosed();
        emit closed();
    });
    buildMenu();
    resize(twipsSize(kWidth, kHeight));
    hide();
}

void F3::buildMenu()
{
    fileMenu_ = new QMenu("File", this);
    fileMenu_->setObjectName("File");
    fileMenu_->addAction("&Close Module", this, &F3::closed)->setObjectName("CloseAddNote");
}

void F3::placeAddNotes(int left)
{
    move(twipsPoint(left, 0));
    resize(twipsSize(kWidth, kHeight));
}

void F3::setSourceTitles(const std::vector<std::string> &titles)
{
    QStringList items;
    items.reserve(int(titles.size()));
    for (const std::string &title : titles)
        items << fromStored(title);
    // Blocked so clearing and refilling report no choice.
    const QSignalBlocker quiet(list_);
    list_->clear();
    list_->addItems(items);
    comboText_->clear();
}

void F3::selectSourceEntry(int entry)
{
    list_->setCurrentRow(entry);
}

void F3::setAddEnabled(bool enabled)
{
    label2_->setEnabled(enabled);
    image1_->setEnabled(enabled);
    if (!enabled)
        shape1_->hide();
}

void F3::addChosenNote()
{
    // Adding is asked for before noteAdded puts this window back in front.
    emit addRequested();
    emit noteAdded();
}

bool F3::eventFilter(QObject *watched, QEvent *event)
{
    // A release alone adds, with no press needed on the label first.
    if (watched == label2_ && event->type() == QEvent::MouseButtonRelease && label2_->isEnabled()) {
        addChosenNote();
        return true;
    }
    if (watched != image1_ || !image1_->isEnabled())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::Enter:
        // Laid out again on each move or enter, so the frame follows the picture's current size.
        shape1_->setGeometry(22, 12, image1_->width() - 38, image1_->height() - 32);
        shape1_->show();
        break;
    case QEvent::MouseButtonPress:
        setShapeBorder(shape1_, Qt::white);
        break;
    case QEvent::MouseButtonRelease:
        setShapeBorder(shape1_, kShapeColour);
        addChosenNote();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void F3::mouseMoveEvent(QMouseEvent *event)
{
    // The filter has no case for leaving the picture, so a move on the window is what hides the
    // frame.
    shape1_->hide();
    emit pointerAtRest();
    QWidget::mouseMoveEvent(event);
}

} // namespace kestrane
