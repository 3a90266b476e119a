#pragma once
// How shaders read textures: wrapping, filtering, level range, anisotropy,
// and depth comparison for shadow maps.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/gpu/Types.h"

namespace engine::gpu {

namespace detail {
struct SamplerState;
}

struct SamplerDescriptor {
    std::string label{};
    AddressMode address_mode_u = AddressMode::ClampToEdge;
    AddressMode address_mode_v = AddressMode::ClampToEdge;
    AddressMode address_mode_w = AddressMode::ClampToEdge;
    FilterMode mag_filter = FilterMode::Nearest;
    FilterMode min_filter = FilterMode::Nearest;
    FilterMode mipmap_filter = FilterMode::Nearest;
    float lod_min_clamp = 0;
    float lod_max_clamp = 32;
    std::optional<CompareFunction> compare{};  // set: a comparison sampler
    uint16_t max_anisotropy = 1;               // above 1 needs every filter linear
};

class Sampler {
public:
    Sampler() = default;
    explicit Sampler(std::shared_ptr<detail::SamplerState> state) : state_(std::move(state)) {}

    const std::string& label() const;
    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::SamplerState>& state() const { return state_; }

private:
    std::shared_ptr<detail::SamplerState> state_;
};

}  // namespace engine::gpu
