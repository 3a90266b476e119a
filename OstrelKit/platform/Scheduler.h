#pragma once
// Time and delayed work on the interface thread. Nothing above this reads a
// clock of its own: it asks a scheduler, so tests step time by hand.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

namespace ostrel {

// The handle of one scheduled block: cancelling it keeps the block from
// running, and lets its scheduler drop the block at once. Copies share the
// one flag.
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel() const {
        if (!state_ || state_->cancelled.exchange(true)) return;
        if (state_->release) state_->release();
    }
    bool isCancelled() const { return state_ && state_->cancelled.load(); }
    bool isValid() const { return state_ != nullptr; }

    // `release` (may be none) runs on the first cancel, on the cancelling thread.
    static TimerHandle make(std::function<void()> release = {}) {
        TimerHandle h;
        h.state_ = std::make_shared<State>();
        h.state_->release = std::move(release);
        return h;
    }

private:
    struct State {
        std::atomic<bool> cancelled{false};
        std::function<void()> release;
    };
    std::shared_ptr<State> state_;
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
    // The blocks this thread's timers hold, not yet run nor cancelled.
    static size_t waiting();
    static QtScheduler& shared();
};

}  // namespace ostrel
