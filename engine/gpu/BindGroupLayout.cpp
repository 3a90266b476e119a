#include "engine/gpu/BindGroupLayout.h"

#include <vector>

#include "engine/gpu/Device.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

BindGroupLayoutState::~BindGroupLayoutState() {
    if (layout) detail::gated(vkDestroyDescriptorSetLayout, core->device, layout, nullptr);
}

VkDescriptorType descriptor_type(BindingType type) {
    switch (type) {
        case BindingType::UniformBuffer: return VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
        case BindingType::Texture: return VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
        case BindingType::Sampler: return VK_DESCRIPTOR_TYPE_SAMPLER;
    }
    return VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
}

}  // namespace detail

const std::string& BindGroupLayout::label() const { return state_->label; }

BindGroupLayout Device::create_bind_group_layout(const BindGroupLayoutDescriptor& d) const {
    std::vector<VkDescriptorSetLayoutBinding> bindings;
    for (const auto& e : d.entries) {
        for (const auto& b : bindings) {
            if (b.binding == e.binding) {
                throw Fault("bind group layout \"" + d.label + "\": binding " + std::to_string(e.binding) + " twice");
            }
        }
        VkDescriptorSetLayoutBinding b{};
        b.binding = e.binding;
        b.descriptorType = detail::descriptor_type(e.type);
        b.descriptorCount = 1;
        b.stageFlags = detail::to_vk(e.visibility);
        bindings.push_back(b);
    }
    auto s = std::make_shared<detail::BindGroupLayoutState>();
    s->core = core_;
    s->label = d.label;
    s->entries = d.entries;
    auto info = detail::make<VkDescriptorSetLayoutCreateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO);
    info.bindingCount = static_cast<uint32_t>(bindings.size());
    info.pBindings = bindings.data();
    detail::check(detail::gated(vkCreateDescriptorSetLayout, core_->device, &info, nullptr, &s->layout),
                  "bind group layout \"" + d.label + "\"");
    detail::set_name(*core_, VK_OBJECT_TYPE_DESCRIPTOR_SET_LAYOUT, reinterpret_cast<uint64_t>(s->layout), d.label);
    return BindGroupLayout(std::move(s));
}

}  // namespace engine::gpu
