#pragma once
// Exact Euclidean distance transform of a boolean grid (Felzenszwalb and
// Huttenlocher): two separable passes of the one-dimensional squared
// transform, linear in the number of cells.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::model {

// For every cell of a width x height grid (row-major), the distance in cells
// to the nearest cell whose mask value equals `target` (0 for those cells).
// A grid without any such cell gives about 1e6 everywhere.
std::vector<float> distances(std::span<const uint8_t> mask, uint32_t width, uint32_t height, bool target);

// Work room of distance_line for lines up to `longest` values, made once per
// transform and reused for every row and column.
struct LineWork {
    explicit LineWork(size_t longest) : v(longest), z(longest + 1) {}
    std::vector<size_t> v;  // parabola positions
    std::vector<double> z;  // boundaries between them
};

// One-dimensional squared distance transform of f.size() values:
// d[q] = min over p of ((q - p)^2 + f[p]); d has f.size() values.
void distance_line(std::span<const double> f, std::span<double> d, LineWork& work);

}  // namespace engine::model
