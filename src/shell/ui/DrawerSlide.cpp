/*
 * Drives a Drawer's steps with a QTimer and, after each step, places the panel from the drawer's
 * width and visibility. The timer stops once Drawer::tick reports the slide is done.
 */
#include "shell/ui/DrawerSlide.h"

#include "platform/Twips.h"

#include <QTimer>
#include <QWidget>

namespace kestrane {

DrawerSlide::DrawerSlide(QWidget *panel, QObject *parent)
    : QObject(parent)
    , panel_(panel)
    , timer_(new QTimer(this))
{
    timer_->setInterval(DRAWER_TICK_MS);
    connect(timer_, &QTimer::timeout, this, &DrawerSlide::tick);
}

void DrawerSlide::open()
{
    drawer_.open();
    place();
    timer_->start();
}

void DrawerSlide::close()
{
    drawer_.close();
    // The timer restarts only if closing left the drawer moving; otherwise nothing needs to be
    // placed.
    if (drawer_.animating())
        timer_->start();
}

void DrawerSlide::hideAt(int top)
{
    top_ = top;
    timer_->stop();
    drawer_.hide();
    panel_->hide();
}

void DrawerSlide::tick()
{
    if (!drawer_.tick())
        timer_->stop();
    place();
}

void DrawerSlide::place()
{
    // The panel's height is fixed at 1035 twips; only its width follows the drawer.
    panel_->setGeometry(twipsRect(DRAWER_LEFT, top_, drawer_.width(), 1035));
    panel_->setVisible(drawer_.visible());
}

} // namespace kestrane
