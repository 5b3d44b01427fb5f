#include "platform/ElidedLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace kestrane {

ElidedLabel::ElidedLabel(QWidget *parent, Width width)
    : QLabel(parent)
    , width_(width)
{
    setTextFormat(Qt::PlainText);
}

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent, Width width)
    : ElidedLabel(parent, width)
{
    setText(text);
}

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    fitToText();
    updateToolTip();
}

bool ElidedLabel::isElided() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

QSize ElidedLabel::minimumSizeHint() const
{
    // A layout may give it less than its text: what does not fit is elided.
    return QSize(0, QLabel::minimumSizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent *event)
{
    if (!isElided()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room.width());
    style()->drawItemText(&painter, room,
                          int(QStyle::visualAlignment(layoutDirection(), alignment())), palette(),
                          isEnabled(), shown, foregroundRole());
}

void ElidedLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fitToText();
        updateToolTip();
    }
}

void ElidedLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidedLabel::fitToText()
{
    if (width_ != Width::FollowsText)
        return;
    // resize() keeps within the maximum size, past which the text is elided.
    resize(sizeHint());
}

void ElidedLabel::updateToolTip()
{
    // Only a shortened text needs its whole text in the tooltip.
    setToolTip(isElided() ? text() : QString());
}

} // namespace kestrane
