#pragma once
// The timer that keeps a draft of the shown note's unsaved text, as the Qt services
// provide it.

namespace kestrane {

// How long after the last change the draft is written.
inline constexpr int DRAFT_DELAY_MS = 3000;

// A single-shot timer; when it runs out, the window calls keepShownNoteDraft.
class DraftTimer
{
public:
    virtual ~DraftTimer() = default;
    // Starts the timer anew.
    virtual void start(int milliseconds) = 0;
    virtual void stop() = 0;
};

} // namespace kestrane
