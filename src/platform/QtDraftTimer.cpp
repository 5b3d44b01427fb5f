/*
 * Wraps a single-shot QTimer. start rearms it, and the given function runs once when it runs out,
 * unless stop comes first.
 */
#include "platform/QtDraftTimer.h"

namespace kestrane {

QtDraftTimer::QtDraftTimer(std::function<void()> runOut)
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, std::move(runOut));
}

void QtDraftTimer::start(int milliseconds)
{
    timer_.start(milliseconds);
}

void QtDraftTimer::stop()
{
    timer_.stop();
}

} // namespace kestrane
