#pragma once
// A drawer's panel sliding out of its tab and back in, one step per timer tick.
#include "shell/Drawers.h"

#include <QObject>

class QTimer;
class QWidget;

namespace kestrane {

class DrawerSlide : public QObject
{
public:
    DrawerSlide(QWidget *panel, QObject *parent);

    // Starts sliding out from a narrow strip, whatever the state.
    void open();
    // A visible drawer slides back in.
    void close();
    // Hides the drawer at once, its tab now at top (twips): the window was resized.
    void hideAt(int top);

    const Drawer &drawer() const { return drawer_; }

private:
    void tick();
    void place();

    QWidget *panel_;
    QTimer *timer_;
    Drawer drawer_;
    int top_ = 0;
};

} // namespace kestrane
