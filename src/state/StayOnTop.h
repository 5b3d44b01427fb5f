#pragma once
// The stay-on-top setting's window order around the program's dialogs: while one of them
// shows it stands above the frame, and the frame is topmost again once it closes.
#include "state/Context.h"

namespace kestrane {

// A dialog opens: it is made topmost; with sendFrameDown the frame first leaves the top.
void dialogOpening(Context &ctx, AppWindow dialog, bool sendFrameDown);
// A dialog closed, or a command that may have raised another window ran: with the
// stay-on-top setting on, the frame is topmost again.
void frameOnTopAgain(Context &ctx);

} // namespace kestrane
