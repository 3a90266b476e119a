#pragma once
// Turns the interface thread's event loop until a condition holds, the way a
// test waits for work that answers through the loop; never a nested exec().
#include <QCoreApplication>
#include <chrono>
#include <functional>

namespace fakes {

// False when `done` still does not hold after `limit`; `each` runs after
// every turn (a virtual scheduler's turn, say).
inline bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30),
                      const std::function<void()>& each = {}) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (each) each();
    }
    return true;
}

}  // namespace fakes
