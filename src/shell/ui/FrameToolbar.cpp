/*
 * Lays out the toolbar by hand, with twips positions turned into pixels. The constructor creates
 * the hover frame first, then the separators, the eight buttons each bound to one action, and the
 * search label and box. The widget filters events for its buttons, label and box. Entering a
 * button or the enabled label moves the single shared hover frame behind it, while leaving any
 * control except the box, or moving over the toolbar's own area, hides it. Focus or a click on the
 * box, a click on the label, and Return in the box are passed on as signals. The background is
 * drawn from an SVG picture on each paint.
 */
#include "shell/ui/FrameToolbar.h"

#include "platform/Pictures.h"
#include "platform/Twips.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>
#include <algorithm>

namespace kestrane {
namespace {

// Draws a one-pixel-wide line from SEPARATOR_TOP to SEPARATOR_BOTTOM at the given left position in
// twips.
QFrame *verticalLine(QWidget *parent, int left, const QColor &colour)
{
    QFrame *line = filledFrame(parent, colour, QColor());
    line->setGeometry(twipsToPixels(left), twipsToPixels(SEPARATOR_TOP), 1,
                      twipsToPixels(SEPARATOR_BOTTOM - SEPARATOR_TOP));
    return line;
}

// The button draws its picture alone: the hover frame behind it is the only highlight.
const char *const kButtonStyle
    = "QToolButton { border: none; background: transparent; padding: 0px; }";

} // namespace

FrameToolbar::FrameToolbar(const std::array<QAction *, TOOLBAR_BUTTONS> &actions, QWidget *parent)
    : QWidget(parent)
{
    setObjectName("Toolbar1");
    setFixedHeight(twipsToPixels(TOOLBAR_HEIGHT));
    // Tracking delivers mouseMoveEvent without a pressed button, so moving over the bare toolbar
    // hides the frame.
    setMouseTracking(true);
    // Created before the buttons, so as an earlier sibling it is stacked beneath them.
    hoverFrame_ = filledFrame(this, QColor(249, 218, 74), Qt::gray);
    hoverFrame_->setObjectName("Shape1");
    hoverFrame_->setGeometry(0, twipsToPixels(HOVER_FRAME_TOP), twipsToPixels(HOVER_FRAME_SIZE),
                             twipsToPixels(HOVER_FRAME_SIZE));
    hoverFrame_->hide();
    buildSeparators();
    buildButtons(actions);
    buildSearch();
}

void FrameToolbar::buildSeparators()
{
    const ToolbarPlacement placement = toolbarPlacement();
    for (int s = 0; s < TOOLBAR_SEPARATORS; ++s) {
        const int x = placement.separatorLeft[size_t(s)];
        verticalLine(this, x, QColor(128, 128, 128));
        // Each separator is a grey line with a white line next to it, at an offset that is set for
        // each separator.
        verticalLine(this, x + placement.whiteLineOffset[size_t(s)], Qt::white);
    }
}

void FrameToolbar::buildButtons(const std::array<QAction *, TOOLBAR_BUTTONS> &actions)
{
    const ToolbarPlacement placement = toolbarPlacement();
    const int size = twipsToPixels(TOOLBAR_BUTTON_SIZE);
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString("Image1_%1").arg(i));
        // The button takes its icon, tooltip and enabled state from the action, and a click
        // triggers the action.
        button->setDefaultAction(actions[size_t(i)]);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setAutoRaise(true);
        button->setStyleSheet(kButtonStyle);
        button->setIconSize(QSize(size, size));
        button->setGeometry(twipsRect(placement.buttonLeft[size_t(i)], TOOLBAR_BUTTON_TOP,
                                      TOOLBAR_BUTTON_SIZE, TOOLBAR_BUTTON_SIZE));
        button->setCursor(Qt::PointingHandCursor);
        // The keyboard reaches these commands through the menus and their shortcuts.
        button->setFocusPolicy(Qt::NoFocus);
        // The filter lets each button's Enter and Leave reach eventFilter to move or hide the
        // hover frame.
        button->installEventFilter(this);
        buttons_[size_t(i)] = button;
    }
}

void FrameToolbar::buildSearch()
{
    searchLabel_ = new QLabel("Search", this);
    searchLabel_->setObjectName("Label2");
    searchLabel_->setToolTip("Click to Search");
    searchLabel_->move(twipsPoint(3555, 165));
    searchLabel_->setCursor(Qt::PointingHandCursor);
    searchLabel_->installEventFilter(this);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName("Text4");
    searchBox_->setAccessibleName("Search");
    searchBox_->installEventFilter(this);
    // This runs after the label exists, because the box's left edge depends on the label's width.
    placeSearch();
    connect(searchBox_, &QLineEdit::returnPressed, this, &FrameToolbar::searchEntered);
}

void FrameToolbar::placeSearch()
{
    // The label takes its text's width in the face it has; the box gives way on its left.
    searchLabel_->adjustSize();
    const QRect box = twipsRect(4240, 130, 1800, 290);
    // The box keeps its right edge. Its left edge is the larger of its own left and the label's
    // right plus a 60-twip gap, so a wider label narrows the box instead of overlapping it.
    const int left = std::max(box.left(), searchLabel_->geometry().right() + twipsToPixels(60));
    searchBox_->setGeometry(QRect(QPoint(left, box.top()), box.bottomRight()));
}

void FrameToolbar::setSearchEnabled(bool enabled)
{
    // Both are switched together; eventFilter ignores a disabled label's Enter and click.
    searchLabel_->setEnabled(enabled);
    searchBox_->setEnabled(enabled);
}

void FrameToolbar::pointerAtRest()
{
    hoverFrame_->hide();
}

void FrameToolbar::hoverButton(int button)
{
    // Width is reset to the button size because hoverSearchLabel may have widened the frame. The
    // frame's y and height stay as set in the constructor.
    const int left = hoverFrameLeft(toolbarPlacement().buttonLeft[size_t(button)]);
    hoverFrame_->setGeometry(twipsToPixels(left), hoverFrame_->y(), twipsToPixels(HOVER_FRAME_SIZE),
                             hoverFrame_->height());
    hoverFrame_->show();
}

void FrameToolbar::hoverSearchLabel()
{
    // The frame starts 80 twips left of the label and is at least 700 twips wide, or the label's
    // width plus 80 if that is more.
    hoverFrame_->setGeometry(
        searchLabel_->x() - twipsToPixels(80), hoverFrame_->y(),
        std::max(twipsToPixels(700), searchLabel_->width() + twipsToPixels(80)),
        hoverFrame_->height());
    hoverFrame_->show();
}

bool FrameToolbar::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // The box's own Leave is excluded, so leaving it does not hide a frame shown elsewhere.
    if (type == QEvent::Leave && watched != searchBox_) {
        // The frame never stays behind a control the pointer has left.
        hoverFrame_->hide();
    } else if (watched == searchBox_) {
        // A mouse press also counts, so a click on an already focused box is still reported.
        if (type == QEvent::FocusIn || type == QEvent::MouseButtonPress)
            emit searchBoxFocused();
    } else if (watched == searchLabel_) {
        // After the label has taken in its new font.
        if (type == QEvent::FontChange)
            QMetaObject::invokeMethod(this, &FrameToolbar::placeSearch, Qt::QueuedConnection);
        else if (type == QEvent::Enter && searchLabel_->isEnabled())
            hoverSearchLabel();
        else if (type == QEvent::MouseButtonRelease && searchLabel_->isEnabled())
            emit searchLabelClicked();
    } else if (type == QEvent::Enter) {
        // Matches the watched object to its index, which hoverButton needs for the button's
        // placement.
        for (int i = 0; i < TOOLBAR_BUTTONS; ++i)
            if (watched == buttons_[size_t(i)])
                hoverButton(i);
    }
    // Every event is passed on, so the buttons, label and box still handle it themselves.
    return QWidget::eventFilter(watched, event);
}

void FrameToolbar::mouseMoveEvent(QMouseEvent *event)
{
    hoverFrame_->hide();
    QWidget::mouseMoveEvent(event);
}

void FrameToolbar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The SVG is loaded on every paint. If the file is missing or invalid, nothing is drawn.
    QSvgRenderer background(picturePath("toolbar", "background"));
    if (background.isValid())
        background.render(&painter, QRectF(rect()));
}

} // namespace kestrane
