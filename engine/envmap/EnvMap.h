#pragma once
// Environment maps: latitude-longitude pictures of the light arriving from
// every direction, kept as seven levels blurred more and more so that a
// surface of any roughness reads its reflection from one level.
//
// Direction convention: +y up; a texel at (u, v) looks along
// phi = (u - 0.5) * 2pi, theta = v * pi, i.e. (sin t sin p, cos t, sin t cos p).
// Row 0 is straight up; the middle column looks along +z.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/util/Result.h"

namespace engine::envmap {

using engine::fail;
using engine::Result;

using Color = std::array<float, 3>;  // linear R, G, B

// One latitude-longitude picture in linear light, row 0 at the top.
struct Level {
    std::vector<Color> pixels;  // width x height, row-major
    uint32_t width = 0;
    uint32_t height = 0;

    // Bilinear lookup in a unit direction: wraps around horizontally,
    // clamps vertically (no wrap across a pole).
    Color sample(float x, float y, float z) const;

    bool operator==(const Level&) const = default;
};

inline constexpr int kLevelCount = 7;
inline constexpr uint32_t kBaseWidth = 512;
inline constexpr uint32_t kBaseHeight = 256;

// Cumulative blur width of each level, radians.
inline constexpr std::array<float, kLevelCount> kLevelBlur = {0.0f, 0.06f, 0.12f, 0.24f, 0.48f, 0.9f, 1.5f};

// Seven levels of half-float RGBA texels (A is always 1.0); level i is
// (512 >> i) x (256 >> i). Built once, then only read and shared.
struct EnvMap {
    std::array<std::vector<uint16_t>, kLevelCount> levels;

    static constexpr uint32_t level_width(int i) { return kBaseWidth >> i; }
    static constexpr uint32_t level_height(int i) { return kBaseHeight >> i; }

    bool operator==(const EnvMap&) const = default;
};

// The engine's half-float packing: magnitudes clamp to 65000 (NaN and
// infinity too), magnitudes below 0.000061 keep only the sign, the rest
// keep the exponent re-biased and the mantissa truncated.
uint16_t half_bits(float v);

// Resamples any level to 512 x 256 (four samples a texel) and builds.
EnvMap from_level(Level level);

// Blurs six smaller levels from a 512 x 256 base and packs all seven.
EnvMap build(Level base);

// The blurred level below `src` whose cumulative blur is kLevelBlur[i].
Level blur_level(const Level& src, int i);

// An 8-bit sRGB RGBA picture taken as a latitude-longitude map, with its
// highlights boosted (white becomes 6). Bytes beyond width x height x 4 are
// ignored; fewer, or a zero side, are refused.
Result<EnvMap, std::string> from_srgb8(uint32_t width, uint32_t height, std::span<const uint8_t> rgba);

// The linear level of such a picture, before resampling.
Result<Level, std::string> srgb8_level(uint32_t width, uint32_t height, std::span<const uint8_t> rgba);

}  // namespace engine::envmap
