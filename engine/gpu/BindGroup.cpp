#include "engine/gpu/BindGroup.h"

#include <map>
#include <vector>

#include "engine/gpu/Device.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

BindGroupState::~BindGroupState() {
    // Freeing the pool frees its one set.
    if (pool) detail::gated(vkDestroyDescriptorPool, layout->core->device, pool, nullptr);
}

}  // namespace detail

namespace {

struct Writes {
    std::vector<VkDescriptorBufferInfo> buffers;
    std::vector<VkDescriptorImageInfo> images;
    std::vector<VkWriteDescriptorSet> sets;
};

[[noreturn]] void refuse(const BindGroupDescriptor& d, uint32_t binding, const std::string& why) {
    throw Fault("bind group \"" + d.label + "\", binding " + std::to_string(binding) + ": " + why);
}

// Checks one resource against its layout entry and keeps what the write needs.
void describe(const BindGroupDescriptor& d, const BindGroupLayoutEntry& e, const BindGroupEntry& entry,
              const detail::DeviceCore& core, Writes& w, detail::KeepAlive& keep) {
    if (e.type == BindingType::UniformBuffer) {
        const auto* b = std::get_if<BufferBinding>(&entry.resource);
        if (!b || !b->buffer) refuse(d, e.binding, "expects a uniform buffer");
        const detail::BufferState& s = *b->buffer.state();
        if (!has(s.usage, BufferUsage::Uniform)) refuse(d, e.binding, "\"" + s.label + "\" is not a uniform buffer");
        if (b->offset % core.limits.minUniformBufferOffsetAlignment != 0 || b->offset >= s.size ||
            b->size > s.size - b->offset) {
            refuse(d, e.binding, "the range does not fit \"" + s.label + "\"");
        }
        w.buffers.push_back({s.buffer, b->offset, b->size ? b->size : s.size - b->offset});
        keep.push_back(b->buffer.state());
    } else if (e.type == BindingType::Texture) {
        const auto* v = std::get_if<TextureView>(&entry.resource);
        if (!v || !*v) refuse(d, e.binding, "expects a texture view");
        const detail::TextureState& t = *v->state()->texture;
        if (!has(t.usage, TextureUsage::TextureBinding)) refuse(d, e.binding, "\"" + t.label + "\" cannot be sampled");
        if ((t.samples > 1) != e.multisampled) refuse(d, e.binding, "\"" + t.label + "\" has the wrong sample count");
        if (is_depth(t.format) != (e.sample_type == TextureSampleType::Depth)) {
            refuse(d, e.binding, "\"" + t.label + "\" is of the wrong kind (depth or colour)");
        }
        w.images.push_back({VK_NULL_HANDLE, v->state()->view, t.resting});
        keep.push_back(v->state());
    } else {
        const auto* s = std::get_if<Sampler>(&entry.resource);
        if (!s || !*s) refuse(d, e.binding, "expects a sampler");
        if (s->state()->compare != (e.sampler_type == SamplerBindingType::Comparison)) {
            refuse(d, e.binding, "\"" + s->label() + "\" is of the wrong kind (comparison or not)");
        }
        w.images.push_back({s->state()->sampler, VK_NULL_HANDLE, VK_IMAGE_LAYOUT_UNDEFINED});
        keep.push_back(s->state());
    }
}

}  // namespace

const std::string& BindGroup::label() const { return state_->label; }

BindGroup Device::create_bind_group(const BindGroupDescriptor& d) const {
    const detail::BindGroupLayoutState& layout = *d.layout.state();
    if (d.entries.size() != layout.entries.size()) {
        throw Fault("bind group \"" + d.label + "\": " + std::to_string(d.entries.size()) +
                    " entries for a layout of " + std::to_string(layout.entries.size()));
    }
    auto s = std::make_shared<detail::BindGroupState>();
    s->layout = d.layout.state();
    s->label = d.label;

    std::map<VkDescriptorType, uint32_t> counts;
    for (const auto& e : layout.entries) ++counts[detail::descriptor_type(e.type)];
    std::vector<VkDescriptorPoolSize> sizes;
    for (auto [type, n] : counts) sizes.push_back({type, n});
    auto pool = detail::make<VkDescriptorPoolCreateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO);
    pool.maxSets = 1;
    pool.poolSizeCount = static_cast<uint32_t>(sizes.size());
    pool.pPoolSizes = sizes.data();
    detail::check(detail::gated(vkCreateDescriptorPool, core_->device, &pool, nullptr, &s->pool),
                  "bind group \"" + d.label + "\"");
    auto alloc = detail::make<VkDescriptorSetAllocateInfo>(VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO);
    alloc.descriptorPool = s->pool;
    alloc.descriptorSetCount = 1;
    alloc.pSetLayouts = &layout.layout;
    detail::check(detail::gated(vkAllocateDescriptorSets, core_->device, &alloc, &s->set),
                  "bind group \"" + d.label + "\"");
    detail::set_name(*core_, VK_OBJECT_TYPE_DESCRIPTOR_SET, reinterpret_cast<uint64_t>(s->set), d.label);

    Writes w;
    w.buffers.reserve(layout.entries.size());  // the writes point into these
    w.images.reserve(layout.entries.size());
    for (const auto& e : layout.entries) {
        const BindGroupEntry* entry = nullptr;
        for (const auto& candidate : d.entries) {
            if (candidate.binding == e.binding) entry = &candidate;
        }
        if (!entry) refuse(d, e.binding, "missing");
        describe(d, e, *entry, *core_, w, s->resources);
        auto write = detail::make<VkWriteDescriptorSet>(VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET);
        write.dstSet = s->set;
        write.dstBinding = e.binding;
        write.descriptorCount = 1;
        write.descriptorType = detail::descriptor_type(e.type);
        if (e.type == BindingType::UniformBuffer) {
            write.pBufferInfo = &w.buffers.back();
        } else {
            write.pImageInfo = &w.images.back();
        }
        w.sets.push_back(write);
    }
    detail::gated(vkUpdateDescriptorSets, core_->device, static_cast<uint32_t>(w.sets.size()), w.sets.data(), 0,
                  nullptr);
    return BindGroup(std::move(s));
}

}  // namespace engine::gpu
