#pragma once
#include <deque>
#include <functional>

#include "OstrelKit/platform/Tasks.h"

namespace nimbalo::test {

// Runs each job at once, or holds them while `hold` is set until the test
// runs them; what a held job hands back arrives on the next turn of the loop.
struct HeldWorkers final : ostrel::Workers {
    bool hold = false;
    std::deque<std::function<void()>> jobs;
    void post(std::function<void()> job) override {
        if (hold)
            jobs.push_back(std::move(job));
        else
            job();
    }
    void runHeld() {
        while (!jobs.empty()) {
            auto job = std::move(jobs.front());
            jobs.pop_front();
            job();
        }
    }
};

}  // namespace nimbalo::test
