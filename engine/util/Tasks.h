#pragma once
// Independent pieces of work run at once on the machine's threads, for as
// long as one call takes (the caller's thread works too). Used where a
// one-off step is many independent driver calls, such as building a set of
// pipelines.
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

// Runs every task once, on up to one thread per core, and returns when all
// have ended. Tasks must not depend on one another. When some throw, the
// exception of the first of them in `tasks`' order is rethrown here, as a
// loop over the tasks would have thrown it.
inline void run_all(const std::vector<Task>& tasks) {
    const size_t count = tasks.size();
    const size_t threads =
        std::min<size_t>(std::max<size_t>(std::thread::hardware_concurrency(), 1), count);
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
