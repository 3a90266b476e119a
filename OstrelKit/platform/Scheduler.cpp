#include "OstrelKit/platform/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <chrono>
#include <cmath>

namespace ostrel {

double QtScheduler::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

// The blocks waiting on one thread's timers, each held until it runs or is
// cancelled: a cancelled block lets go of what it holds at once rather than
// when its time comes (a request's limit of minutes, re-armed each request),
// and one that ran leaves no timer object behind for a deferred delete.
class TimerHost final : public QObject {
public:
    uint64_t reserve() { return ++lastSerial_; }
    void add(uint64_t serial, int ms, std::function<void()> block) {
        const int id = startTimer(ms, Qt::PreciseTimer);
        if (id == 0) return;
        blocks_.emplace(id, Waiting{serial, std::move(block)});
        timers_.emplace(serial, id);
    }
    void drop(uint64_t serial) {
        const auto timer = timers_.find(serial);
        if (timer == timers_.end()) return;
        const int id = timer->second;
        timers_.erase(timer);
        killTimer(id);
        const auto it = blocks_.find(id);
        if (it == blocks_.end()) return;
        // What the block holds goes once the tables are whole again: its
        // destructors may set or cancel timers of their own.
        const std::function<void()> gone = std::move(it->second.block);
        blocks_.erase(it);
    }
    size_t waiting() const { return blocks_.size(); }

protected:
    void timerEvent(QTimerEvent* event) override {
        const int id = event->timerId();
        killTimer(id);
        const auto it = blocks_.find(id);
        if (it == blocks_.end()) return;
        std::function<void()> block = std::move(it->second.block);
        timers_.erase(it->second.serial);
        blocks_.erase(it);
        block();
    }

private:
    struct Waiting {
        uint64_t serial;
        std::function<void()> block;
    };
    uint64_t lastSerial_ = 0;
    std::unordered_map<int, Waiting> blocks_;   // by timer id
    std::unordered_map<uint64_t, int> timers_;  // timer ids by serial
};

TimerHost& timerHost() {
    thread_local std::unique_ptr<TimerHost> host = std::make_unique<TimerHost>();
    return *host;
}

}  // namespace

TimerHandle QtScheduler::after(double seconds, std::function<void()> block) {
    const int ms = std::isfinite(seconds) && seconds > 0 ? int(std::lround(std::fmin(seconds, 2e6) * 1000)) : 0;
    TimerHost& host = timerHost();
    const uint64_t serial = host.reserve();
    QPointer<TimerHost> held(&host);
    QThread* owner = QThread::currentThread();
    // Cancelled on the timer's own thread, the block goes at once; from
    // another it is only kept from running.
    TimerHandle handle = TimerHandle::make([held, owner, serial] {
        if (QThread::currentThread() == owner && held) held->drop(serial);
    });
    host.add(serial, ms, [handle, block = std::move(block)] {
        if (!handle.isCancelled()) block();
    });
    return handle;
}

size_t QtScheduler::waiting() { return timerHost().waiting(); }

QtScheduler& QtScheduler::shared() {
    static QtScheduler scheduler;
    return scheduler;
}

}  // namespace ostrel
