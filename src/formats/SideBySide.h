#pragma once
// Two pieces of work run side by side: the first on a thread of its own, the second on the
// calling thread, or one after the other where no thread can be started. Once both have
// ended, the calling thread's exception is thrown, else the other's.
#include <exception>
#include <system_error>
#include <thread>

namespace kestrane {

template <typename Elsewhere, typename Here> void runSideBySide(Elsewhere elsewhere, Here here)
{
    std::exception_ptr elsewhereFailure;
    const auto guarded = [&] {
        try {
            elsewhere();
        } catch (...) {
            elsewhereFailure = std::current_exception();
        }
    };
    std::thread thread;
    try {
        thread = std::thread(guarded);
    } catch (const std::system_error &) {
        guarded();
    }
    std::exception_ptr hereFailure;
    try {
        here();
    } catch (...) {
        hereFailure = std::current_exception();
    }
    if (thread.joinable())
        thread.join();
    if (hereFailure || elsewhereFailure)
        std::rethrow_exception(hereFailure ? hereFailure : elsewhereFailure);
}

} // namespace kestrane
