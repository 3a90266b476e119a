#pragma once
// Independent pieces of work run at once on the machine's threads, for as
// long as one call takes (the caller's thread works too). Used where a
// one-off step is many independent driver calls, such as building a set of
// pipelines.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

namespace engine::par {

using Task = std::function<void()>;

// The cores this process may run on: an editor kept to a few cores would
// otherwise start a thread for each of the machine's, and a card's set-up
// would crowd out the window's own frame for the set-up's whole length.
inline size_t usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return size_t(CPU_COUNT(&set));
    return std::max<size_t>(std::thread::hardware_concurrency(), 1);
}

// Runs every task once, on up to one thread per core it may use, and returns when all
// have ended. Tasks must not depend on one another. When some throw, the
// exception of the first of them in `tasks`' order is rethrown here, as a
// loop over the tasks would have thrown it.
inline void run_all(const std::vector<Task>& tasks) {
    const size_t count = tasks.size();
    const size_t threads = std::min(usable_cores(), count);
    std::vector<std::exception_ptr> errors(count);
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < count; i = next++) {
            try {
                tasks[i]();
            } catch (...) {
                errors[i] = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> pool;
        if (threads > 1) pool.reserve(threads - 1);
        try {
            for (size_t k = 1; k < threads; ++k) pool.emplace_back(work);
        } catch (const std::system_error&) {
            // No more threads to be had: the ones started and this one do it all.
        }
        work();
    }
    for (const auto& e : errors) {
        if (e) std::rethrow_exception(e);
    }
}

}  // namespace engine::par
