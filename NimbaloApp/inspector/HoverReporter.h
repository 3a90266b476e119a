#pragma once
// Turns the enter and leave events of a row's single choices into one stream
// of reports to the row's owner: the choice under the pointer, or none once
// no choice is. The none after a leave waits 0.12 s, so a pointer moving
// straight from one choice to the next reports only the next. One reporter
// per control, owned by it; interface thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "NimbaloApp/model/Scheduler.h"

namespace nimbalo {

template <class T>
class HoverReporter {
public:
    using Report = std::function<void(const std::optional<T>&)>;
    static constexpr double kLeaveDelay = 0.12;

    explicit HoverReporter(Scheduler& scheduler) : scheduler_(scheduler) {}
    // A pending none is dropped with the reporter, unreported.
    ~HoverReporter() { pending_.cancel(); }
    HoverReporter(const HoverReporter&) = delete;
    HoverReporter& operator=(const HoverReporter&) = delete;

    // Where reports go; the control sets it at every refresh to its owner's
    // latest callback, which may be empty.
    Report report;

    // The choice `value` saw the pointer enter (`inside`) or leave.
    void changed(const T& value, bool inside) {
        if (!report) return;
        if (inside) {
            current_ = value;
            ++generation_;
            report(current_);
            return;
        }
        // The leave of a choice that is no longer the hovered one.
        if (!current_ || !(*current_ == value)) return;
        current_.reset();
        const int64_t g = ++generation_;
        pending_.cancel();  // outdated by the change just made
        pending_ = scheduler_.after(kLeaveDelay, [this, g, kept = report] {
            if (generation_ == g && !current_) kept(std::nullopt);
        });
    }

    // The control leaves the screen: a hovered choice is reported gone at
    // once; a none already waiting still comes.
    void end() {
        if (!current_) return;
        current_.reset();
        ++generation_;
        if (report) report(std::nullopt);
    }

    const std::optional<T>& current() const { return current_; }
    int64_t generation() const { return generation_; }

private:
    Scheduler& scheduler_;
    std::optional<T> current_;
    int64_t generation_ = 0;
    TaskHandle pending_;
};

}  // namespace nimbalo
