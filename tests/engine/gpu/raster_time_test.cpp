// What the software device's watchdog reads: the CPU time of lavapipe's
// raster threads alone, from the process's task folder; and where the
// window's device keeps those threads.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/gpu/detail/RasterTime.h"

namespace raster_time_test {

namespace fs = std::filesystem;
using namespace engine::gpu::detail;

// One task's stat line with `name`, `user` and `system` ticks in fields 14 and 15.
void task(const fs::path& tasks, int id, const std::string& name, int user, int system) {
    fs::create_directories(tasks / std::to_string(id));
    std::ofstream(tasks / std::to_string(id) / "stat")
        << id << " (" << name << ") S 1 1 1 0 -1 4194368 100 0 0 0 " << user << " " << system
        << " 0 0 20 0 3 0 100 1000 10 0 0\n";
}

// A task folder of its own, empty; none when it cannot be made.
fs::path taskFolder() {
    std::string tmpl = (fs::temp_directory_path() / "raster-time-XXXXXX").string();
    return ::mkdtemp(tmpl.data()) ? fs::path(tmpl) : fs::path();
}

TEST(RasterTime, CountsOnlyTheRasterThreadsAndReadsNamesWithBrackets) {
    const fs::path tasks = taskFolder();
    ASSERT_FALSE(tasks.empty());
    task(tasks, 10, "Trevanta", 5000, 900);
    task(tasks, 11, "llvmpipe-0", 300, 20);
    task(tasks, 12, "llvmpipe-1", 250, 30);
    task(tasks, 13, "a) (odd", 7000, 7000);
    EXPECT_EQ(raster_cpu_ticks(tasks), 600u);
    fs::remove_all(tasks);
    EXPECT_EQ(raster_cpu_ticks(tasks), 0u) << "a folder that has gone reads as no work";
}

// A thread that ends while its stat line is read fails the read: the others
// still count, and nothing is thrown into the queue's wait.
TEST(RasterTime, AThreadWhoseLineCannotBeReadCountsAsNoWork) {
    const fs::path tasks = taskFolder();
    ASSERT_FALSE(tasks.empty());
    task(tasks, 11, "llvmpipe-0", 300, 20);
    // Opens, but every read of it fails, as a vanished thread's does.
    fs::create_directories(tasks / "12" / "stat");
    uint64_t ticks = 0;
    EXPECT_NO_THROW(ticks = raster_cpu_ticks(tasks));
    EXPECT_EQ(ticks, 320u);
    fs::remove_all(tasks);
}

TEST(RasterTime, AThreadNamedAsARasterThreadShowsItsWorkInThisProcess) {
    std::atomic<bool> stop = false;
    const uint64_t before = raster_cpu_ticks();
    std::thread busy([&] {
        pthread_setname_np(pthread_self(), "llvmpipe-9");
        while (!stop) {}
    });
    // Waits for the work to show, however loaded the machine; the bound only guards a hang.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (raster_cpu_ticks() - before < 2 && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const uint64_t after = raster_cpu_ticks();
    stop = true;
    busy.join();
    EXPECT_GE(after - before, 2u);
    // A hundredth of a limit, and never nothing.
    EXPECT_EQ(working_ticks(0), 1u);
    EXPECT_EQ(working_ticks(120'000'000'000ull), uint64_t(::sysconf(_SC_CLK_TCK)) * 120 / 100);
}

// Which threads are raster threads, and where each of a device's goes:
// "llvmpipe-N" to the cores in turn, nothing pinned without one a core.
TEST(RasterThreads, EachGoesToTheCoreOfItsNumberInTurnWhenThereIsOneACore) {
    const fs::path tasks = taskFolder();
    ASSERT_FALSE(tasks.empty());
    task(tasks, 10, "Trevanta", 0, 0);
    for (int n = 0; n < 4; ++n) task(tasks, 11 + n, "llvmpipe-" + std::to_string(n), 0, 0);
    task(tasks, 16, "llvmpipe-x", 0, 0);
    task(tasks, 17, "llvmpipe-2a", 0, 0);
    task(tasks, 18, "llvmpipe", 0, 0);
    std::vector<RasterThread> threads = raster_threads(tasks);
    std::ranges::sort(threads, {}, &RasterThread::tid);
    EXPECT_EQ(threads, (std::vector<RasterThread>{{11, 0}, {12, 1}, {13, 2}, {14, 3}}));
    struct Case {
        std::vector<int> cores;
        std::map<pid_t, int> pinned;
    };
    const Case cases[] = {
        {{3, 5, 7}, {{11, 3}, {12, 5}, {13, 7}, {14, 3}}},
        {{2, 9, 4, 6}, {{11, 2}, {12, 9}, {13, 4}, {14, 6}}},
        {{0, 1, 2, 3, 4}, {}},
        {{6}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::map<pid_t, int> pinned;
        const size_t count = spread_raster_threads(
            threads, c.cores, [&](pid_t tid, int core) { return pinned.emplace(tid, core).second; });
        EXPECT_EQ(pinned, c.pinned) << c.cores.size() << " cores";
        EXPECT_EQ(count, c.pinned.size());
    }
    fs::remove_all(tasks);
    EXPECT_TRUE(raster_threads(tasks).empty());
}

TEST(RasterThreads, AThreadOfThisProcessIsPinnedToItsCoreAlone) {
    const std::vector<int> cores = allowed_cores();
    if (cores.size() < 2) GTEST_SKIP() << "one core: nothing to spread";
    std::atomic<pid_t> tid = 0;
    std::atomic<bool> stop = false;
    std::thread raster([&] {
        tid = ::gettid();
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (tid == 0) std::this_thread::yield();
    EXPECT_EQ(spread_raster_threads({{tid, 1}}, {cores[0], cores[1]}, pin_thread), 1u);
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(::sched_getaffinity(tid, sizeof set, &set), 0);
    EXPECT_EQ(CPU_COUNT(&set), 1);
    EXPECT_TRUE(CPU_ISSET(cores[1], &set));
    stop = true;
    raster.join();
}

}  // namespace raster_time_test
