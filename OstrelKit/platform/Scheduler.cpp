#include "OstrelKit/platform/Scheduler.h"

#include <QTimer>
#include <chrono>
#include <cmath>

namespace ostrel {

double QtScheduler::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

TimerHandle QtScheduler::after(double seconds, std::function<void()> block) {
    TimerHandle handle = TimerHandle::make();
    const int ms = std::isfinite(seconds) && seconds > 0 ? int(std::lround(std::fmin(seconds, 2e6) * 1000)) : 0;
    auto* timer = new QTimer();
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handle, block = std::move(block)] {
        timer->deleteLater();
        if (!handle.isCancelled()) block();
    });
    timer->start(ms);
    return handle;
}

QtScheduler& QtScheduler::shared() {
    static QtScheduler scheduler;
    return scheduler;
}

}  // namespace ostrel
