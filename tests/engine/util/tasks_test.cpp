// Work spread over threads for one call: every task runs once, and a failure
// reaches the caller as a loop over the tasks would have reported it.
#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <mutex>
#include <set>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/util/Tasks.h"

namespace tasks_test {

using engine::par::run_all;
using engine::par::Task;

TEST(RunAll, RunsEveryTaskOnceAndReturnsWhenAllHaveEnded) {
    for (const size_t count : {0u, 1u, 3u, 64u}) {
        std::vector<std::atomic<int>> runs(count);
        std::vector<Task> tasks;
        for (size_t i = 0; i < count; ++i) {
            tasks.push_back([&runs, i] {
                std::this_thread::sleep_for(std::chrono::microseconds(100 * (i % 3)));
                ++runs[i];
            });
        }
        run_all(tasks);
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << "task " << i << " of " << count;
    }
}

// The first task in order fails last in time: its error is still the one
// rethrown, and the tasks after the failures still ran.
TEST(RunAll, RethrowsTheFirstFailureInTheTasksOrder) {
    std::atomic<int> after{0};
    std::vector<Task> tasks;
    tasks.push_back([] {});
    tasks.push_back([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        throw std::runtime_error("first");
    });
    tasks.push_back([] { throw std::logic_error("second"); });
    for (int i = 0; i < 8; ++i) tasks.push_back([&after] { ++after; });
    try {
        run_all(tasks);
        FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_EQ(after.load(), 8);
}

// A process kept to one core works alone: a thread for each of the
// machine's cores would only take turns with the caller's other work there.
TEST(RunAll, StartsNoMoreThreadsThanTheCoresItMayRunOn) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    int core = 0;
    while (!CPU_ISSET(core, &before)) ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    std::vector<Task> tasks(8, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    run_all(tasks);
    sched_setaffinity(0, sizeof before, &before);
    EXPECT_EQ(threads.size(), 1u);
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u);
}

}  // namespace tasks_test
