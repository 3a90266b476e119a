#include "engine/gpu/ValidationLog.h"

#include <cstdio>
#include <utility>

namespace engine::gpu {

void ValidationLog::add(std::string message) {
    std::fprintf(stderr, "[vulkan] %s\n", message.c_str());
    std::lock_guard lock(mutex_);
    ++count_;
    if (kept_.size() < kKept) kept_.push_back(std::move(message));
}

std::size_t ValidationLog::count() const {
    std::lock_guard lock(mutex_);
    return count_;
}

std::vector<std::string> ValidationLog::messages() const {
    std::lock_guard lock(mutex_);
    return kept_;
}

std::vector<std::string> ValidationLog::take() {
    std::lock_guard lock(mutex_);
    count_ = 0;
    return std::exchange(kept_, {});
}

}  // namespace engine::gpu
