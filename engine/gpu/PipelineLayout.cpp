#include "engine/gpu/PipelineLayout.h"

#include <vector>

#include "engine/gpu/Device.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

PipelineLayoutState::~PipelineLayoutState() {
    if (layout) detail::gated(vkDestroyPipelineLayout, core->device, layout, nullptr);
}

}  // namespace detail

const std::string& PipelineLayout::label() const { return state_->label; }

PipelineLayout Device::create_pipeline_layout(const PipelineLayoutDescriptor& d) const {
    auto s = std::make_shared<detail::PipelineLayoutState>();
    s->core = core_;
    s->label = d.label;
    std::vector<VkDescriptorSetLayout> sets;
    for (const auto& g : d.bind_group_layouts) {
        if (!g) throw Fault("pipeline layout \"" + d.label + "\": an empty bind group layout");
        s->groups.push_back(g.state());
        sets.push_back(g.state()->layout);
    }
    auto info = detail::make<VkPipelineLayoutCreateInfo>(VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO);
    info.setLayoutCount = static_cast<uint32_t>(sets.size());
    info.pSetLayouts = sets.data();
    detail::check(detail::gated(vkCreatePipelineLayout, core_->device, &info, nullptr, &s->layout),
                  "pipeline layout \"" + d.label + "\"");
    detail::set_name(*core_, VK_OBJECT_TYPE_PIPELINE_LAYOUT, reinterpret_cast<uint64_t>(s->layout), d.label);
    return PipelineLayout(std::move(s));
}

}  // namespace engine::gpu
