#include "NimbaloApp/editing/WorkerReports.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <mutex>

namespace nimbalo {

struct ProgressRelay::State {
    std::mutex lock;
    // Lives on the relay's thread; deleting it drops the calls still queued.
    QObject* context = nullptr;
    std::function<void(double)> show;
    std::atomic<double> latest{0};
    std::atomic<bool> queued{false};

    void deliver() {
        queued = false;
        if (show) show(latest.load());
    }
};

ProgressRelay::ProgressRelay(std::function<void(double)> show) : state_(std::make_shared<State>()) {
    state_->context = new QObject;
    state_->show = std::move(show);
}

ProgressRelay::~ProgressRelay() {
    std::lock_guard guard(state_->lock);
    delete state_->context;
    state_->context = nullptr;
    state_->show = nullptr;
}

std::function<void(double)> ProgressRelay::reporter() const {
    return [s = state_](double p) {
        s->latest = p;
        if (s->queued.exchange(true)) return;  // the queued call shows the newest value
        bool here = false;
        {
            std::lock_guard guard(s->lock);
            if (!s->context) return;
            here = s->context->thread() == QThread::currentThread();
            if (!here)
                QMetaObject::invokeMethod(
                    s->context, [s] { s->deliver(); }, Qt::QueuedConnection);
        }
        if (here) s->deliver();
    };
}

CancelFlag::CancelFlag(ostrel::CancelToken token)
    : token_(std::move(token)), flag_(std::make_shared<std::atomic<bool>>(false)) {
    hook_ = token_.onCancel([flag = flag_] {
        flag->store(true);
        flag->notify_all();
    });
}

CancelFlag::~CancelFlag() { token_.forget(hook_); }

}  // namespace nimbalo
