#pragma once
// Workers that hold each job until the test runs it; its answer comes home
// on the next turn of the loop.
#include <QCoreApplication>

#include <deque>
#include <functional>
#include <utility>

#include "OstrelKit/platform/Tasks.h"

namespace nimbalo::test {

struct HeldJobs final : ostrel::Workers {
    std::deque<std::function<void()>> jobs;
    void post(std::function<void()> job) override { jobs.push_back(std::move(job)); }
    void runOne() {
        auto job = std::move(jobs.front());
        jobs.pop_front();
        job();
        QCoreApplication::processEvents();
    }
};

}  // namespace nimbalo::test
