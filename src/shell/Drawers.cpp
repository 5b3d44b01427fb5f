/*
 * Animates a drawer's width by DRAWER_STEP per tick; tick keeps the timer running until the width
 * passes its limit.
 */
#include "shell/Drawers.h"

namespace kestrane {

void Drawer::open()
{
    width_ = DRAWER_START_WIDTH;
    phase_ = Phase::Opening;
}

void Drawer::close()
{
    if (visible())
        phase_ = Phase::Closing;
}

void Drawer::hide()
{
    phase_ = Phase::Hidden;
}

// Starting from 100, 24 ticks reach 4900 and the 25th sets Open.
bool Drawer::tick()
{
    if (phase_ == Phase::Opening) {
        if (width_ < DRAWER_FULL_WIDTH) {
            width_ += DRAWER_STEP;
            return true;
        }
        phase_ = Phase::Open;
        return false;
    }
    if (phase_ == Phase::Closing) {
        if (width_ > DRAWER_STEP) {
            width_ -= DRAWER_STEP;
            return true;
        }
        phase_ = Phase::Hidden;
        return false;
    }
    return false;
}

} // namespace kestrane
