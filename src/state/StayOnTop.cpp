/*
 * Raises the program's dialogs over the frame, and moves the frame only while the stay-on-top
 * setting equals 1.
 */
#include "state/StayOnTop.h"

namespace kestrane {

void dialogOpening(Context &ctx, AppWindow dialog, bool sendFrameDown)
{
    if (sendFrameDown && ctx.state.stayOnTop == 1)
        ctx.windowOrder.sendToBottom(AppWindow::Frame);
    ctx.windowOrder.makeTopmost(dialog);
}

void frameOnTopAgain(Context &ctx)
{
    if (ctx.state.stayOnTop == 1)
        ctx.windowOrder.makeTopmost(AppWindow::Frame);
}

} // namespace kestrane
