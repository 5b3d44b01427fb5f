/*
 * Small widget helpers the windows share, and PictureControl, an SVG picture drawn stretched over
 * the control's whole rectangle that turns mouse input into signals. setPicture reloads the
 * renderer only when the path changes. paintEvent draws nothing while the renderer holds no valid
 * picture.
 */
#include "platform/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace kestrane {

QString picturePath(const QString &group, const QString &name)
{
    return ":/pictures/" + group + "/" + name + ".svg";
}

QFrame *filledFrame(QWidget *parent, const QColor &fill, const QColor &border)
{
    auto *frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // With no valid border colour, the frame line has zero width and its colour falls back to the
    // fill, so no border shows.
    frame->setLineWidth(border.isValid() ? 1 : 0);
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, fill);
    palette.setColor(QPalette::WindowText, border.isValid() ? border : fill);
    frame->setPalette(palette);
    return frame;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void paintBackground(QWidget *dialog, const QString &picture)
{
    QPainter painter(dialog);
    // Filled white first, so any part of the picture left transparent shows white.
    painter.fillRect(dialog->rect(), Qt::white);
    QSvgRenderer background(picture);
    if (background.isValid())
        background.render(&painter, QRectF(dialog->rect()));
}

void showCentredOnScreen(QWidget *dialog)
{
    const QWidget *owner = dialog->parentWidget();
    // The owner's screen is preferred, so a dialog opens on the same monitor as the window that
    // owns it.
    if (const QScreen *place = owner ? owner->screen() : dialog->screen())
        dialog->move(place->availableGeometry().center() - dialog->rect().center());
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

PictureControl::PictureControl(QWidget *parent)
    : QWidget(parent)
{
    // With tracking on, the control gets mouse moves even when no button is held.
    setMouseTracking(true);
}

void PictureControl::setPicture(const QString &path)
{
    // The same path skips reloading and repainting.
    if (path == path_)
        return;
    path_ = path;
    renderer_.load(path);
    update();
}

void PictureControl::paintEvent(QPaintEvent *)
{
    if (!renderer_.isValid())
        return;
    QPainter painter(this);
    renderer_.render(&painter, QRectF(rect()));
}

void PictureControl::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->position().toPoint());
}

void PictureControl::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a left-button release inside the control, so a press dragged out and let go does
    // not click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureControl::enterEvent(QEnterEvent *)
{
    emit entered();
}

} // namespace kestrane
