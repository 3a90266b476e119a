#include "engine/gpu/Types.h"

namespace engine::gpu {

uint32_t bytes_per_texel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Rgba16Float: return 8;
        case TextureFormat::Rg16Float: return 4;
        case TextureFormat::Rgba32Float: return 16;
        case TextureFormat::Rgba32Uint: return 16;
        case TextureFormat::Bgra8UnormSrgb: return 4;
        case TextureFormat::Rgba8UnormSrgb: return 4;
        case TextureFormat::R8Unorm: return 1;
        case TextureFormat::Depth32Float: return 4;
    }
    return 0;
}

bool is_depth(TextureFormat format) { return format == TextureFormat::Depth32Float; }

std::string_view format_name(TextureFormat format) {
    switch (format) {
        case TextureFormat::Rgba16Float: return "Rgba16Float";
        case TextureFormat::Rg16Float: return "Rg16Float";
        case TextureFormat::Rgba32Float: return "Rgba32Float";
        case TextureFormat::Rgba32Uint: return "Rgba32Uint";
        case TextureFormat::Bgra8UnormSrgb: return "Bgra8UnormSrgb";
        case TextureFormat::Rgba8UnormSrgb: return "Rgba8UnormSrgb";
        case TextureFormat::R8Unorm: return "R8Unorm";
        case TextureFormat::Depth32Float: return "Depth32Float";
    }
    return "?";
}

}  // namespace engine::gpu
