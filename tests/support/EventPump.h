#pragma once
// Turns the interface thread's event loop until a condition holds, the way a
// test waits for work that answers through the loop; never a nested exec().
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

namespace fakes {

// False when `done` still does not hold after `limit`, a guard against a
// hang only: at least ten times what the whole test takes on two cores.
// `each` runs after every turn (a virtual scheduler's turn, say).
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(1800),
                      const std::function<void()>& each = {}) {
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > until) return false;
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

}  // namespace fakes
