#pragma once
// Time and delayed work on the interface thread. Nothing above this reads a
// clock of its own: it asks a scheduler, so tests step time by hand.
#include <atomic>
#include <functional>
#include <memory>

namespace ostrel {

// The handle of one scheduled block: cancelling it keeps the block from
// running. Copies share the one flag.
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel() const {
        if (cancelled_) cancelled_->store(true);
    }
    bool isCancelled() const { return cancelled_ && cancelled_->load(); }
    bool isValid() const { return cancelled_ != nullptr; }

    static TimerHandle make() {
        TimerHandle h;
        h.cancelled_ = std::make_shared<std::atomic<bool>>(false);
        return h;
    }

private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

class Scheduler {
public:
    virtual ~Scheduler() = default;
    // Seconds, never going back.
    virtual double now() const = 0;
    // Runs `block` on the scheduler's thread `seconds` from now (0: on a later
    // turn of the loop, never inside this call), unless cancelled first.
    virtual TimerHandle after(double seconds, std::function<void()> block) = 0;
};

// The scheduler of the running application: a steady clock and precise Qt
// timers on the thread that calls it, which must run an event loop.
class QtScheduler final : public Scheduler {
public:
    double now() const override;
    TimerHandle after(double seconds, std::function<void()> block) override;
    static QtScheduler& shared();
};

}  // namespace ostrel
