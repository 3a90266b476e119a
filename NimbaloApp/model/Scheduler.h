#pragma once
// Delayed work on the interface thread. The model never reads a clock of its
// own: it asks a scheduler, so tests step time by hand.
#include <functional>
#include <memory>

namespace nimbalo {

// The handle of one scheduled block: cancelling it keeps the block from
// running. Copies share the one flag.
class TaskHandle {
public:
    TaskHandle() = default;
    void cancel() const {
        if (cancelled_) *cancelled_ = true;
    }
    bool isCancelled() const { return cancelled_ && *cancelled_; }
    bool isValid() const { return cancelled_ != nullptr; }

    static TaskHandle make() {
        TaskHandle h;
        h.cancelled_ = std::make_shared<bool>(false);
        return h;
    }

private:
    std::shared_ptr<bool> cancelled_;
};

class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Runs `block` on the interface thread `seconds` from now (0: on a later
    // turn of the loop, never inside this call), unless cancelled first.
    virtual TaskHandle after(double seconds, std::function<void()> block) = 0;
};

// The scheduler of the running application: precise Qt timers on the thread
// that calls it, which must run an event loop.
class QtScheduler final : public Scheduler {
public:
    TaskHandle after(double seconds, std::function<void()> block) override;
    static QtScheduler& shared();
};

}  // namespace nimbalo
