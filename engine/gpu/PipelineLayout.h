#pragma once
// The bind group layouts a pipeline reads, in group order.
#include <memory>
#include <string>
#include <vector>

#include "engine/gpu/BindGroupLayout.h"

namespace engine::gpu {

namespace detail {
struct PipelineLayoutState;
}

struct PipelineLayoutDescriptor {
    std::string label{};
    std::vector<BindGroupLayout> bind_group_layouts{};
};

class PipelineLayout {
public:
    PipelineLayout() = default;
    explicit PipelineLayout(std::shared_ptr<detail::PipelineLayoutState> state) : state_(std::move(state)) {}

    const std::string& label() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::PipelineLayoutState>& state() const { return state_; }

private:
    std::shared_ptr<detail::PipelineLayoutState> state_;
};

}  // namespace engine::gpu
