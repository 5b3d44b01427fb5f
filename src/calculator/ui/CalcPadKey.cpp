/*
 * A self-drawn key that paints its SVG picture scaled to its whole rectangle, faded when disabled,
 * and reports presses, releases, and the pointer entering and leaving as signals carrying its
 * index.
 */
#include "calculator/ui/CalcPadKey.h"

#include <QMouseEvent>
#include <QPainter>

namespace kestrane {

CalcPadKey::CalcPadKey(int index, const QString &picture, QWidget *parent)
    : QWidget(parent)
    , index_(index)
    , picture_(picture)
{
    setCursor(Qt::PointingHandCursor);
}

void CalcPadKey::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);
    // The picture is stretched to the widget's current rectangle, so it follows any resize.
    picture_.render(&painter, rect());
}

void CalcPadKey::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit pressed(index_);
}

void CalcPadKey::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    emit released(index_);
}

void CalcPadKey::enterEvent(QEnterEvent *)
{
    emit hovered(index_);
}

void CalcPadKey::leaveEvent(QEvent *)
{
    emit unhovered(index_);
}

} // namespace kestrane
