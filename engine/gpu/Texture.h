#pragma once
// 2D textures (with mip levels and sample counts) and views of them.
// Texel (0, 0) is the top-left of the picture; rows run downward.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gpu/Types.h"

namespace engine::gpu {

namespace detail {
struct TextureState;
struct TextureViewState;
}  // namespace detail

struct TextureDescriptor {
    std::string label{};
    Extent size{};
    uint32_t mip_level_count = 1;
    uint32_t sample_count = 1;
    TextureFormat format = TextureFormat::Rgba8UnormSrgb;
    TextureUsage usage = TextureUsage::None;
};

struct TextureViewDescriptor {
    std::string label{};
    uint32_t base_mip_level = 0;
    uint32_t mip_level_count = 0;  // 0: every level from the base on
};

class TextureView;

class Texture {
public:
    Texture() = default;
    explicit Texture(std::shared_ptr<detail::TextureState> state) : state_(std::move(state)) {}

    Extent size() const;
    TextureFormat format() const;
    uint32_t mip_level_count() const;
    uint32_t sample_count() const;
    TextureUsage usage() const;
    const std::string& label() const;
    // Where this texture's texels end in the memory it is bound to (for a
    // texture over another's, from the start of the owner's memory).
    uint64_t memory_end() const;
    // Whether this texture lies in `owner`'s memory (Device::create_texture_over).
    bool lies_in(const Texture& owner) const;

    TextureView create_view(const TextureViewDescriptor& descriptor = {}) const;

    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::TextureState>& state() const { return state_; }

private:
    std::shared_ptr<detail::TextureState> state_;
};

// A view keeps its texture alive.
class TextureView {
public:
    TextureView() = default;
    explicit TextureView(std::shared_ptr<detail::TextureViewState> state) : state_(std::move(state)) {}

    Texture texture() const;
    // Size of the view's first mip level.
    Extent size() const;
    uint32_t base_mip_level() const;
    uint32_t mip_level_count() const;

    explicit operator bool() const { return state_ != nullptr; }
    const std::shared_ptr<detail::TextureViewState>& state() const { return state_; }

private:
    std::shared_ptr<detail::TextureViewState> state_;
};

// One mip level of a texture, from `origin`, as the end of a copy.
struct ImageCopyTexture {
    Texture texture{};
    uint32_t mip_level = 0;
    Origin origin{};
};

}  // namespace engine::gpu
