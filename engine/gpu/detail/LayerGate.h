#pragma once
// Debian 12's validation layer (1.3.239) finds the layer's object of every
// call in one process-wide table that making or ending an instance or a
// device changes without a lock. A call on one thread beside a device being
// made on another then reads a freed entry and crashes. Once an instance with
// the layer is asked for, every Vulkan call passes the gate beside the others,
// and those four pass it alone. Without the layer the gate costs one load.
#include <atomic>
#include <utility>

namespace engine::gpu::detail {

inline std::atomic<bool> layer_gate_on{false};

// For good, from before the first instance with the layer is made.
void turn_layer_gate_on();

class SharedPass {
public:
    SharedPass();
    ~SharedPass();
    SharedPass(const SharedPass&) = delete;
    SharedPass& operator=(const SharedPass&) = delete;

private:
    bool held_ = false;
};

class SolePass {
public:
    SolePass();
    ~SolePass();
    SolePass(const SolePass&) = delete;
    SolePass& operator=(const SolePass&) = delete;

private:
    bool held_ = false;
};

// A Vulkan call beside any other.
template <class F, class... A>
decltype(auto) gated(F&& fn, A&&... args) {
    if (!layer_gate_on.load(std::memory_order_acquire)) return std::forward<F>(fn)(std::forward<A>(args)...);
    SharedPass pass;
    return std::forward<F>(fn)(std::forward<A>(args)...);
}

// vkCreateInstance, vkDestroyInstance, vkCreateDevice, vkDestroyDevice: with no other call under way.
template <class F, class... A>
decltype(auto) gated_alone(F&& fn, A&&... args) {
    if (!layer_gate_on.load(std::memory_order_acquire)) return std::forward<F>(fn)(std::forward<A>(args)...);
    SolePass pass;
    return std::forward<F>(fn)(std::forward<A>(args)...);
}

}  // namespace engine::gpu::detail
