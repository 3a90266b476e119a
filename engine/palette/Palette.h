#pragma once
// Background colours that suit a recording: a lighter and a darker colour
// of the most telling coloured group of one of its pictures.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::palette {

struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;

    bool operator==(const Colour&) const = default;
};

struct Cluster {
    Colour colour;
    float weight = 0.0f;  // share of the samples, 0..1

    bool operator==(const Cluster&) const = default;
};

// The lighter colour (lightness 0.62) first, the darker (0.16) second.
struct Gradient {
    Colour light;
    Colour dark;

    bool operator==(const Gradient&) const = default;
};

// Up to k k-means clusters of the picture's opaque pixels (RGBA bytes,
// picture encoding, trailing partial pixel ignored), heaviest first.
std::vector<Cluster> clusters(std::span<const uint8_t> rgba, std::size_t k);

// The two gradient colours; a fixed blue pair when nothing coloured stands out.
Gradient auto_gradient(std::span<const uint8_t> rgba);

}  // namespace engine::palette
