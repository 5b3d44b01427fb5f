#pragma once
// The crash draft's timer as a single-shot QTimer on the user-interface thread.
#include "state/DraftTimer.h"

#include <QTimer>
#include <functional>

namespace kestrane {

class QtDraftTimer : public DraftTimer
{
public:
    explicit QtDraftTimer(std::function<void()> runOut);
    void start(int milliseconds) override;
    void stop() override;

private:
    QTimer timer_;
};

} // namespace kestrane
