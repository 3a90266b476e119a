#pragma once
// The Vulkan instance: where adapters come from, and where validation
// messages are collected when the Khronos validation layer is on.
#include <memory>
#include <vector>

#include "engine/gpu/Adapter.h"
#include "engine/gpu/Error.h"
#include "engine/gpu/ValidationLog.h"

namespace engine::gpu {

namespace detail {
struct InstanceState;
}

struct InstanceDescriptor {
    // Turn the validation layer on; KESTRUNE_VK_VALIDATION=1 does it too.
    bool validation = false;
};

class Instance {
public:
    // Fails with an Adapter error when there is no Vulkan 1.2 loader, or when
    // validation is asked for and the layer is not installed.
    static Result<Instance> create(const InstanceDescriptor& descriptor = {});

    // The adapter `options` and KESTRUNE_GPU ask for.
    Result<Adapter> request_adapter(const AdapterOptions& options = {}) const;

    // Warnings and errors of the validation layer (always empty without it).
    std::shared_ptr<ValidationLog> validation_log() const;

private:
    explicit Instance(std::shared_ptr<detail::InstanceState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::InstanceState> state_;
};

}  // namespace engine::gpu
