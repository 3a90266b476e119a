#pragma once
// The one scheduler of the tests: its clock moves only when the test moves it.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"

namespace fakes {

class VirtualScheduler final : public ostrel::Scheduler {
public:
    explicit VirtualScheduler(double start = 0) : now_(start) {}

    // Each timer with a delay runs this much later than asked, as on a busy thread.
    double lateBy = 0;

    double now() const override { return now_; }
    ostrel::TimerHandle after(double seconds, std::function<void()> block) override {
        ostrel::TimerHandle handle = ostrel::TimerHandle::make();
        const double late = seconds > 0 ? lateBy : 0;
        tasks_.push_back({now_ + std::max(0.0, seconds) + late, next_++, handle, std::move(block)});
        return handle;
    }

    // Runs everything due within `seconds`, in time order (ties in the order
    // they were scheduled), moving the clock to each one's time.
    void advance(double seconds) {
        const double until = now_ + seconds;
        for (;;) {
            auto due = std::min_element(tasks_.begin(), tasks_.end(), [](const Entry& a, const Entry& b) {
                return a.at != b.at ? a.at < b.at : a.seq < b.seq;
            });
            if (due == tasks_.end() || due->at > until + 1e-9) break;
            Entry task = std::move(*due);
            tasks_.erase(due);
            now_ = std::max(now_, task.at);
            if (!task.handle.isCancelled()) task.block();
        }
        now_ = std::max(now_, until);
    }
    // Runs what is due now (blocks scheduled with no delay).
    void turn() { advance(0); }
    void settle() { advance(0); }
    // When the earliest block waiting and not cancelled is due, if any.
    std::optional<double> nextDue() const {
        std::optional<double> due;
        for (const Entry& e : tasks_)
            if (!e.handle.isCancelled() && (!due || e.at < *due)) due = e.at;
        return due;
    }
    // Blocks waiting and not cancelled.
    size_t pending() const {
        return size_t(std::count_if(tasks_.begin(), tasks_.end(),
                                    [](const Entry& e) { return !e.handle.isCancelled(); }));
    }

private:
    struct Entry {
        double at;
        uint64_t seq;
        ostrel::TimerHandle handle;
        std::function<void()> block;
    };
    std::vector<Entry> tasks_;
    double now_;
    uint64_t next_ = 0;
};

}  // namespace fakes
