#include "engine/model/Distances.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::model {

void distance_line(std::span<const double> f, std::span<double> d, LineWork& work) {
    const size_t n = f.size();
    if (n == 0) return;
    constexpr double INF = std::numeric_limits<double>::infinity();
    size_t* v = work.v.data();
    double* z = work.z.data();
    const auto crossing = [&](size_t q, size_t k) {
        const double p = static_cast<double>(v[k]), qd = static_cast<double>(q);
        return ((f[q] + qd * qd) - (f[v[k]] + p * p)) / (2 * qd - 2 * p);
    };
    size_t k = 0;
    v[0] = 0;
    z[0] = -INF;
    z[1] = INF;
    for (size_t q = 1; q < n; ++q) {
        double e = crossing(q, k);
        while (e <= z[k]) {  // z[0] is -inf, so k never passes below 0
            --k;
            e = crossing(q, k);
        }
        ++k;
        v[k] = q;
        z[k] = e;
        z[k + 1] = INF;
    }
    k = 0;
    for (size_t q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<double>(q)) ++k;
        const double dq = static_cast<double>(q) - static_cast<double>(v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

std::vector<float> distances(std::span<const uint8_t> mask, uint32_t width, uint32_t height, bool target) {
    const size_t w = width, h = height;
    std::vector<double> grid(w * h);
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = (mask[i] != 0) == target ? 0.0 : 1e12;
    const size_t longest = std::max(w, h);
    LineWork work(longest);
    std::vector<double> f(longest), d(longest);
    for (size_t x = 0; x < w; ++x) {
        for (size_t y = 0; y < h; ++y) f[y] = grid[y * w + x];
        distance_line(std::span(f).first(h), std::span(d).first(h), work);
        for (size_t y = 0; y < h; ++y) grid[y * w + x] = d[y];
    }
    for (size_t y = 0; y < h; ++y) {
        const std::span<double> row(grid.data() + y * w, w);
        std::copy(row.begin(), row.end(), f.begin());
        distance_line(std::span(f).first(w), row, work);
    }
    std::vector<float> out(grid.size());
    for (size_t i = 0; i < grid.size(); ++i) out[i] = static_cast<float>(std::sqrt(grid[i]));
    return out;
}

}  // namespace engine::model
