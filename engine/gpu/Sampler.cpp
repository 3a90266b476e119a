#include "engine/gpu/Sampler.h"

#include <algorithm>

#include "engine/gpu/Device.h"
#include "engine/gpu/detail/State.h"

namespace engine::gpu {
namespace detail {

SamplerState::~SamplerState() {
    if (sampler) detail::gated(vkDestroySampler, core->device, sampler, nullptr);
}

}  // namespace detail

const std::string& Sampler::label() const { return state_->label; }

Sampler Device::create_sampler(const SamplerDescriptor& d) const {
    const bool all_linear = d.mag_filter == FilterMode::Linear && d.min_filter == FilterMode::Linear &&
                            d.mipmap_filter == FilterMode::Linear;
    if (d.max_anisotropy == 0 || (d.max_anisotropy > 1 && !all_linear)) {
        throw Fault("sampler \"" + d.label + "\": anisotropy needs linear filters and a value of at least 1");
    }
    if (!(d.lod_min_clamp >= 0 && d.lod_max_clamp >= d.lod_min_clamp)) {
        throw Fault("sampler \"" + d.label + "\": bad level-of-detail range");
    }
    auto s = std::make_shared<detail::SamplerState>();
    s->core = core_;
    s->label = d.label;
    s->compare = d.compare.has_value();
    auto info = detail::make<VkSamplerCreateInfo>(VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO);
    info.magFilter = detail::to_vk(d.mag_filter);
    info.minFilter = detail::to_vk(d.min_filter);
    info.mipmapMode = detail::to_vk_mipmap(d.mipmap_filter);
    info.addressModeU = detail::to_vk(d.address_mode_u);
    info.addressModeV = detail::to_vk(d.address_mode_v);
    info.addressModeW = detail::to_vk(d.address_mode_w);
    info.minLod = d.lod_min_clamp;
    info.maxLod = d.lod_max_clamp;
    // Devices without anisotropic filtering sample as if it were 1.
    if (d.max_anisotropy > 1 && core_->anisotropy) {
        info.anisotropyEnable = VK_TRUE;
        info.maxAnisotropy = std::min<float>(d.max_anisotropy, core_->limits.maxSamplerAnisotropy);
    }
    if (d.compare) {
        info.compareEnable = VK_TRUE;
        info.compareOp = detail::to_vk(*d.compare);
    }
    info.borderColor = VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK;
    detail::check(detail::gated(vkCreateSampler, core_->device, &info, nullptr, &s->sampler),
                  "sampler \"" + d.label + "\"");
    detail::set_name(*core_, VK_OBJECT_TYPE_SAMPLER, reinterpret_cast<uint64_t>(s->sampler), d.label);
    return Sampler(std::move(s));
}

}  // namespace engine::gpu
