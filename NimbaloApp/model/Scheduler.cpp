#include "NimbaloApp/model/Scheduler.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>

namespace nimbalo {

TaskHandle QtScheduler::after(double seconds, std::function<void()> block) {
    TaskHandle handle = TaskHandle::make();
    const int ms = std::isfinite(seconds) && seconds > 0 ? int(std::lround(seconds * 1000)) : 0;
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

}  // namespace nimbalo
