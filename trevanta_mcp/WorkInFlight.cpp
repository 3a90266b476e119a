#include "trevanta_mcp/WorkInFlight.h"

#include <utility>

namespace mcp {

WorkInFlight::WorkInFlight(ostrel::Workers& inner) : inner_(inner) {}

WorkInFlight::Held::Held(std::shared_ptr<Count> c) : count(std::move(c)) {
    std::lock_guard<std::mutex> hold(count->lock);
    ++count->jobs;
}

WorkInFlight::Held::~Held() {
    std::lock_guard<std::mutex> hold(count->lock);
    if (--count->jobs == 0) count->idle.notify_all();
}

void WorkInFlight::post(std::function<void()> job) {
    auto held = std::make_shared<Held>(count_);
    // The job and its count go together, once it has run or been dropped.
    inner_.post([job = std::move(job), held = std::move(held)]() mutable {
        job();
        job = nullptr;
        held.reset();
    });
}

int WorkInFlight::inFlight() const {
    std::lock_guard<std::mutex> hold(count_->lock);
    return count_->jobs;
}

void WorkInFlight::waitUntilIdle() const {
    std::unique_lock<std::mutex> hold(count_->lock);
    count_->idle.wait(hold, [this] { return count_->jobs == 0; });
}

}  // namespace mcp
