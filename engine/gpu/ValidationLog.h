#pragma once
// Messages of the Vulkan validation layer, collected so that tests can fail
// on any of them. Written from whatever thread the driver reports on.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace engine::gpu {

class ValidationLog {
public:
    // Records one warning or error and echoes it to standard error.
    void add(std::string message);

    std::size_t count() const;
    // The recorded texts (the first kKept of them), oldest first.
    std::vector<std::string> messages() const;
    // Returns the recorded texts and forgets them.
    std::vector<std::string> take();

    static constexpr std::size_t kKept = 64;

private:
    mutable std::mutex mutex_;
    std::size_t count_ = 0;
    std::vector<std::string> kept_;
};

}  // namespace engine::gpu
