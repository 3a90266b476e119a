#pragma once
// The exact lens blur's disc: 64 taps on a golden-angle spiral, tap i at
// R sqrt((i + 0.5) / 64) from the pixel. Found here once a frame for the
// frame's radius, so that no tap works out its own pixel.
#include <array>
#include <cstdint>

namespace engine::render {

// One tap as the blur's uniforms hold it: the pixel it lands on from the
// centre and its distance (a float's bits), as a tap found in the shader's
// own loop would land and weigh it.
struct DiscTap {
    int32_t dx = 0;
    int32_t dy = 0;
    uint32_t distance_bits = 0;
    int32_t unused = 0;
};

using DiscTaps = std::array<DiscTap, 64>;

// The taps' directions: the software renderer's cosine and sine of the
// golden angle times i, to the bit.
extern const std::array<std::array<float, 2>, 64> kDiscDirections;

// The 64 taps of a disc of `radius` pixels.
DiscTaps disc_taps(float radius);

}  // namespace engine::render
