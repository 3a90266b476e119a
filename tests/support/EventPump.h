#pragma once
// Turns the interface thread's event loop until a condition holds, the way a
// test waits for work that answers through the loop; never a nested exec().
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

namespace fakes {

// False once `hung` holds before `done` does: the work waited for has shown
// no progress for too long (a ProgressGuard says so). No limit of its own.
// `each` runs after every turn (a virtual scheduler's turn, say).
inline bool pumpWhileProgressing(const std::function<bool()>& done, const std::function<bool()>& hung,
                                 const std::function<void()>& each = {}) {
    using Clock = std::chrono::steady_clock;
    while (!done()) {
        if (hung()) return false;
        // Events first, for at most 10 ms a turn.
        bool handled = false;
        const auto turnEnd = Clock::now() + std::chrono::milliseconds(10);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            while (Clock::now() < turnEnd && dispatcher->processEvents(QEventLoop::AllEvents)) handled = true;
        if (each) each();
        // A turn with nothing to do waits a moment instead of spinning: the
        // workers being waited for need the processor on a small machine.
        if (!handled && !done()) std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return true;
}

// False when `done` still does not hold after `limit`, a guard against a
// hang only: at least ten times what the whole test takes on two cores.
// Work that shows its progress is waited for with pumpWhileProgressing.
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(1800),
                      const std::function<void()>& each = {}) {
    const auto until = std::chrono::steady_clock::now() + limit;
    return pumpWhileProgressing(done, [until] { return std::chrono::steady_clock::now() > until; }, each);
}

}  // namespace fakes
