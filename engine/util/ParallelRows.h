#pragma once
// Rows of a picture worked on by every core the process may use: each row is computed on its
// own, so the result is the same as one thread's.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/util/Tasks.h"

namespace engine::par {

// Calls row(i) once for each i in [0, count), spread over the machine's
// threads; returns when every row is done. `row` must only write its row.
template <class Row>
void for_each_row(uint32_t count, const Row& row) {
    const uint32_t threads = std::min<uint32_t>(uint32_t(usable_cores()), count);
    if (threads <= 1) {
        for (uint32_t i = 0; i < count; ++i) row(i);
        return;
    }
    std::atomic<uint32_t> next{0};
    const auto work = [&] {
        for (uint32_t i = next++; i < count; i = next++) row(i);
    };
    std::vector<std::jthread> pool;
    pool.reserve(threads - 1);
    for (uint32_t k = 1; k < threads; ++k) pool.emplace_back(work);
    work();
}

}  // namespace engine::par
