#pragma once
// Plain values shared by the GPU objects: formats, usages, filter and compare
// modes, colours and extents. WebGPU names throughout; Vulkan stays inside gpu/.
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine::gpu {

enum class TextureFormat {
    Rgba16Float,
    Rg16Float,
    Rgba32Float,
    Rgba32Uint,
    Bgra8UnormSrgb,
    Rgba8UnormSrgb,
    R8Unorm,
    Depth32Float,
};

// Bytes of one texel (the depth aspect for depth formats).
uint32_t bytes_per_texel(TextureFormat format);
bool is_depth(TextureFormat format);
std::string_view format_name(TextureFormat format);

// Bit sets (enums with an is_flag_set marker): combine with |, test with has().
template <class E>
concept FlagSet = std::is_enum_v<E> && requires {
    E::is_flag_set;
};

template <FlagSet E>
constexpr E operator|(E a, E b) {
    return static_cast<E>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
template <FlagSet E>
constexpr bool has(E set, E bit) {
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bit)) != 0;
}

enum class BufferUsage : uint32_t {
    None = 0,
    MapRead = 1 << 0,   // host-visible, read after the GPU wrote it
    MapWrite = 1 << 1,  // host-visible, written by the host (staging)
    CopySrc = 1 << 2,
    CopyDst = 1 << 3,
    Index = 1 << 4,
    Vertex = 1 << 5,
    Uniform = 1 << 6,
    is_flag_set = 0,
};

enum class TextureUsage : uint32_t {
    None = 0,
    CopySrc = 1 << 0,
    CopyDst = 1 << 1,
    TextureBinding = 1 << 2,
    RenderAttachment = 1 << 3,
    is_flag_set = 0,
};

enum class ShaderStage : uint32_t {
    None = 0,
    Vertex = 1 << 0,
    Fragment = 1 << 1,
    is_flag_set = 0,
};

enum class AddressMode { ClampToEdge, Repeat, MirrorRepeat };
enum class FilterMode { Nearest, Linear };
enum class CompareFunction { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
enum class CullMode { None, Front, Back };
enum class FrontFace { Ccw, Cw };
enum class IndexFormat { Uint16, Uint32 };
enum class VertexFormat { Float32, Float32x2, Float32x3, Float32x4 };
enum class LoadOp { Clear, Load };
enum class StoreOp { Store, Discard };

struct Color {
    double r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color&) const = default;
};

struct Extent {
    uint32_t width = 1, height = 1;
    bool operator==(const Extent&) const = default;
};

struct Origin {
    uint32_t x = 0, y = 0;
    bool operator==(const Origin&) const = default;
};

// Texels in a buffer or host memory: rows of bytes_per_row bytes from offset.
struct ImageDataLayout {
    uint64_t offset = 0;
    uint32_t bytes_per_row = 0;
    bool operator==(const ImageDataLayout&) const = default;
};

}  // namespace engine::gpu
