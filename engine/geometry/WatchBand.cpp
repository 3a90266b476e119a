// The watch band: a thin rounded tube swept along a closed loop in the y-z
// plane, open at the case, with its stud and spots on the watch.
#include <cmath>

#include "engine/geometry/Outline.h"
#include "engine/geometry/Watch.h"

namespace engine::watch {

using mesh::Mesh;

namespace {

constexpr float HALF_WIDTH = 0.9604348f;  // the loop's half height (in y)
constexpr float HALF_DEPTH = 0.86f;       // the loop's half depth (in z)
constexpr float TANGENT_STEP = 0.004f;

float soft(float x) { return std::copysign(std::pow(std::fabs(x), 0.9f), x); }

bool ultra(const mesh::PhoneDims& d) { return d.size == DeviceSize::watchUltra; }

struct BandSize {
    float u, za;
    uint32_t rings;  // N: rings minus one
};

BandSize band_size(const mesh::PhoneDims& d) {
    return ultra(d) ? BandSize{0.0285714287f, -0.0428571440f, 560} : BandSize{0.0304347817f, -0.0369021744f, 512};
}

// A lathe placed on the loop at t: local x across, local y along the band,
// axis along the ring normal (or against it when `inward`).
Affine on_loop(const BandLoop& loop, float t, float lift, bool inward) {
    const Vec2 p = loop.at(t), n = loop.outward(t);
    const Vec3 axis = inward ? Vec3{0, -n.x, -n.y} : Vec3{0, n.x, n.y};
    const Vec3 along = inward ? Vec3{0, -n.y, n.x} : Vec3{0, n.y, -n.x};
    return {{1, 0, 0}, along, axis, Vec3{0, p.x, p.y} + Vec3{0, n.x, n.y} * lift};
}

void stud_and_spots(Mesh& m, const BandLoop& loop, float u, const Surface& band_surface) {
    const Surface stud{3, {0.74f, 0.75f, 0.77f}, {0.55f, 0.45f}};
    const Surface spot{3, band_surface.color * 0.12f, {0, 0.8f}};
    const float t = mesh::PI + 0.16f;
    std::vector<LathePoint> dome;
    for (int i = 0; i <= 5; ++i) {
        const float q = static_cast<float>(i) / 5.0f;
        dome.push_back({2.6f * u * q, 0.8f * u * (1.0f - q * q), {0.6f * q, 1}});
    }
    lathe(m, on_loop(loop, t, 0.039565217f, false), dome, stud, 0);
    const float z = 0.015217391f, r = 4.6f * u;
    lathe(m, on_loop(loop, t, -0.040165216f, true), {{0, z, {0, 1}}, {r, z, {0, 1}}, {r, z, {1, 0}}, {r, -z, {1, 0}}},
          stud, 0);
    for (int k = 1; k <= 5; ++k)
        lathe(m, on_loop(loop, mesh::PI + 0.29f + 0.085f * static_cast<float>(k), 0.039865218f, false),
              {{0, 0, {0, 1}}, {u, 0, {0, 1}}}, spot, 0);
}

}  // namespace

Vec2 BandLoop::at(float t) const { return {HALF_WIDTH * soft(std::sin(t)), centre + HALF_DEPTH * soft(std::cos(t))}; }

Vec2 BandLoop::outward(float t) const {
    const Vec2 p = at(t);
    Vec2 tan = mesh::normalize_or_zero(at(t + TANGENT_STEP) - at(t - TANGENT_STEP));
    if (tan == Vec2{}) tan = {1, 0};
    return tan.x * (p.y - centre) < p.x * tan.y ? Vec2{tan.y, -tan.x} : Vec2{-tan.y, tan.x};
}

BandLoop BandLoop::of(const mesh::PhoneDims& dims) {
    const bool u = ultra(dims);
    const float co = u ? 0.0857142880f : 0.0913043469f;
    const float q = std::fmin(std::fmax((case_half_size(dims).y - co) / HALF_WIDTH, 0.0f), 1.0f);
    const float start = std::asin(std::pow(q, 1.1111112f));
    const float za = band_size(dims).za;
    return {start, za - HALF_DEPTH * soft(std::cos(start)), q};
}

void band(Mesh& m, const mesh::PhoneDims& dims, const Vec3& colour) {
    const BandLoop loop = BandLoop::of(dims);
    const BandSize size = band_size(dims);
    const float u = size.u, w_case = case_half_size(dims).x;
    const uint32_t n = size.rings;
    const float span = 2.0f * mesh::PI - 2.0f * loop.start;
    std::vector<float> t(n + 1), s(n + 1, 0.0f);
    for (uint32_t k = 0; k <= n; ++k) {
        t[k] = loop.start + span * static_cast<float>(k) / static_cast<float>(n);
        if (k > 0) s[k] = s[k - 1] + mesh::length(loop.at(t[k]) - loop.at(t[k - 1]));
    }
    const mesh::Outline section = mesh::outline(6, 1, 0.039565217f, 0.0364f);
    const Surface surface{3, colour, {0, 0.56f}};
    const uint32_t first = mesh::next_index(m);
    const size_t first_index = m.indices.size();
    const bool ridged = ultra(dims);
    for (uint32_t k = 0; k <= n; ++k) {
        const float dist = std::fmin(s[k], s[n] - s[k]);
        const Vec2 p = loop.at(t[k]), nn = loop.outward(t[k]);
        const float w = w_case * (0.6f + 0.22f * std::exp(-dist / (7.0f * u)));
        const float q0 = ridged ? std::fmin(std::fmax((dist - 4.0f * u) / (3.0f * u), 0.0f), 1.0f) : 0.0f;
        const float wave = 0.5f - 0.5f * std::cos(2.0f * mesh::PI * dist / (3.4f * u));
        const float ridge = wave * (0.75f * u * q0);
        const float d_side = 0.3f * std::fmin(std::fmax((size.za - p.y) / 1.72f, 0.0f), 1.0f);
        const float d_in = 0.1f + 0.5f * std::pow(1.0f - std::fmin(std::fmax(-nn.y, 0.0f), 1.0f), 1.5f);
        const float d_top = 0.4f * q0 * (1.0f - wave);
        const float d_end = 0.3f * std::exp(-dist / (2.5f * u));
        const float bright = 1.0f + 0.55f * std::fmax(nn.x, 0.0f);
        for (const mesh::OutlineEntry& e : section) {
            const bool outer = e.n.y > 0.3f, inner = e.n.y < -0.3f;
            const float r = outer ? ridge : 0.0f;
            const Vec3 pos{mesh::signum(e.p.x) * (w - 1.0f + std::fabs(e.p.x)), p.x + nn.x * (e.p.y + r),
                           p.y + nn.y * (e.p.y + r)};
            const Vec3 normal = mesh::normalize_or_zero(Vec3{e.n.x, nn.x * e.n.y, nn.y * e.n.y});
            const float shade = std::fmin(d_end + (inner ? d_in : d_side) + (outer ? d_top : 0.0f), 0.85f);
            Surface look = surface;
            if (outer) look.color = colour * bright;
            m.vertices.push_back(shell::surface_vertex(pos, normal, look, {shade, 0}));
        }
    }
    skin(m, first, n + 1, static_cast<uint32_t>(section.size()));
    orient(m, first_index);
    if (!ridged) stud_and_spots(m, loop, u, surface);
}

std::vector<Vec3> loop_reach(const mesh::PhoneDims& dims) {
    const BandLoop loop = BandLoop::of(dims);
    const float h = 0.6f * case_half_size(dims).x;
    std::vector<Vec3> pts;
    pts.reserve(34);
    for (int i = 0; i <= 16; ++i) {
        const float t = loop.start + static_cast<float>(i) / 16.0f * (2.0f * mesh::PI - 2.0f * loop.start);
        const Vec2 yz = loop.at(t);
        pts.push_back({h, yz.x, yz.y});
        pts.push_back({-h, yz.x, yz.y});
    }
    return pts;
}

}  // namespace engine::watch
