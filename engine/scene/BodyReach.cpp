#include "engine/scene/BodyReach.h"

#include <cmath>

namespace engine {
namespace {

// sign(v) |v|^0.9: the band's slightly squared-off loop.
float soft(float v) { return std::copysign(std::pow(std::fabs(v), 0.9f), v); }

}  // namespace

Mat4 laptop_floor_mirror(const mesh::LaptopBase& base) {
    const float c = std::cos(base.lean), s = std::sin(base.lean);
    const Vec3 n{0, c, s};
    const Vec3 p{0, base.hinge_y - base.thickness * c, base.hinge_z - base.thickness * s};
    // q - 2 ((q - p) . n) n = (I - 2 n n^T) q + 2 (p . n) n
    const float k = 2.0f * mesh::dot(p, n);
    return Mat4::from_cols({1, 0, 0, 0}, {0, 1 - 2 * c * c, -2 * s * c, 0}, {0, -2 * c * s, 1 - 2 * s * s, 0},
                           {0, k * c, k * s, 1});
}

std::array<Vec3, 34> watch_loop_reach(float a, float f, float w) {
    std::array<Vec3, 34> out;
    const float span = 2.0f * mesh::PI - 2.0f * a;
    for (int i = 0; i <= 16; ++i) {
        const float th = a + (static_cast<float>(i) / 16.0f) * span;
        const float y = 0.9604348f * soft(std::sin(th));
        const float z = f + 0.86f * soft(std::cos(th));
        out[2 * i] = {w, y, z};
        out[2 * i + 1] = {-w, y, z};
    }
    return out;
}

}  // namespace engine
