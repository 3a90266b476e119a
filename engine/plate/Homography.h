#pragma once
// The projective mapping from plate positions to a recording's picture
// coordinates, made from where the recording's four corners show on the plate.
#include <array>
#include <optional>

namespace engine::plate {

// (x, y) of the points on the plate (frame fractions, y down) where the
// recording's top-left, top-right, bottom-right and bottom-left corners show.
using Corners = std::array<float, 8>;

// Row-major 3 x 3 matrix with h[8] = 1: a plate position (x, y) shows the
// picture position ((h0 x + h1 y + h2) / w, (h3 x + h4 y + h5) / w) with
// w = h6 x + h7 y + 1.
using Homography = std::array<float, 9>;

// The mapping taking the corners to (0, 0), (1, 0), (1, 1), (0, 1), or none
// when they do not span a quadrilateral (a repeated corner, three in a line).
std::optional<Homography> homography(const Corners& corners);

// Where a plate position shows in the picture under `h`.
std::array<float, 2> apply(const Homography& h, float x, float y);

}  // namespace engine::plate
