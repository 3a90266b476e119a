#include "engine/geometry/FrameDetails.h"

#include <cmath>

namespace engine::hardware {

using mesh::Outline;

std::vector<std::array<uint32_t, 3>> ears(const std::vector<Vec2>& pts) {
    std::vector<std::array<uint32_t, 3>> out;
    const size_t n = pts.size();
    if (n < 3) return out;
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += mesh::cross(pts[i], pts[(i + 1) % n]);
    const float f = area > 0.0f ? 1.0f : -1.0f;

    std::vector<uint32_t> rest(n);
    for (size_t i = 0; i < n; ++i) rest[i] = static_cast<uint32_t>(i);
    auto side = [&](Vec2 a, Vec2 b, Vec2 p) { return f * mesh::cross(b - a, p - a); };
    auto is_ear = [&](size_t j) {
        const size_t m = rest.size();
        const Vec2 a = pts[rest[(j + m - 1) % m]], b = pts[rest[j]], c = pts[rest[(j + 1) % m]];
        if (side(a, b, c) <= 1e-12f) return false;
        for (uint32_t k : rest) {
            const Vec2 p = pts[k];
            if (p == a || p == b || p == c) continue;
            if (side(a, b, p) >= 0.0f && side(b, c, p) >= 0.0f && side(c, a, p) >= 0.0f) return false;
        }
        return true;
    };
    while (rest.size() > 3) {
        const size_t m = rest.size();
        size_t j = 0;
        while (j < m && !is_ear(j)) ++j;
        if (j == m) j = 0;  // no ear: clip the first point all the same
        out.push_back({rest[(j + m - 1) % m], rest[j], rest[(j + 1) % m]});
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(j));
    }
    out.push_back({rest[0], rest[1], rest[2]});
    return out;
}

std::vector<ProfileRow> shell_profile(const mesh::PhoneDims& dims) {
    const float a = dims.edge_r, d = dims.half_depth;
    const bool pro = dims.size == DeviceSize::pro || dims.size == DeviceSize::proMax;
    // A tall pro phone's edge is an ellipse taller than it is deep.
    const float b = (pro && !dims.flat && mesh::screen_elongation(dims) >= mesh::TALL_SCREEN) ? 1.7857143f * a : a;
    std::vector<ProfileRow> rows;
    rows.reserve(50);
    for (int half = 0; half < 2; ++half) {
        for (int i = 0; i <= 24; ++i) {
            const float t = static_cast<float>(i) / 24.0f * mesh::FRAC_PI_2 - (half == 0 ? mesh::FRAC_PI_2 : 0.0f);
            const float c = std::cos(t), s = std::sin(t);
            const Vec2 n = mesh::normalize_or_zero(Vec2{c / a, s / b});
            const float z = half == 0 ? b - d + b * s : d - b + b * s;
            rows.push_back({a * c - a, z, n.x, n.y});
        }
    }
    return rows;
}

void antenna_band(Builder& b, const std::vector<ProfileRow>& rows, Vec3 origin, Vec3 axis, Vec3 extent) {
    const Finish& f = b.finishes[4];
    const uint32_t first = mesh::next_index(b.mesh);
    for (const ProfileRow& r : rows) {
        const Vec3 m = mesh::normalize_or_zero(axis * r.nout + Vec3{0, 0, r.nz});
        const Vec3 p = origin + axis * r.offset + Vec3{0, 0, r.z} + m * 0.00008f;
        b.vert(p - extent, m, f);
        b.vert(p + extent, m, f);
    }
    for (uint32_t i = 0; i + 1 < rows.size(); ++i) {
        const uint32_t A = first + 2 * i, B = A + 1, A1 = A + 2, B1 = A + 3;
        b.tri(A, B, B1);
        b.tri(A, B1, A1);
    }
}

namespace {

struct Opening {
    Outline outline;
    float depth;
    float lip;
};

Opening opening_of(const Cut& c) {
    switch (c.kind) {
        case Cut::round_port: {
            Outline o;
            for (int i = 0; i < 16; ++i) {
                const float a = mesh::to_radians(22.5f * static_cast<float>(i));
                const Vec2 n{std::cos(a), std::sin(a)};
                o.push_back({n * c.w, n});
            }
            return {o, 2.2f * c.w, 0.18f * c.w};
        }
        case Cut::charging_port: return {mesh::outline(10, c.w, c.h, 0.995f * c.h), 0.6f * c.w, 0.2f * c.h};
        case Cut::slot: return {mesh::outline(8, c.w, c.h, 0.995f * c.h), 2.4f * c.h, 0.2f * c.h};
        default: return {mesh::outline(8, c.w + 0.3f * c.h, 1.3f * c.h, 0.98f * 1.3f * c.h), c.h, 0.12f * c.h};
    }
}

constexpr Finish FLOOR{0, 0.8f, 3, {0.004f, 0.004f, 0.004f}, 0};
constexpr Finish TONGUE{0, 0.5f, 3, {0.1f, 0.1f, 0.11f}, 0};

void dress_opening(Builder& b, const Cut& c, const Opening& op) {
    const float saved = b.shadow;
    const bool port = c.kind == Cut::charging_port;
    const Finish& lip = b.finishes[port ? 2 : 0];
    const Finish& wall = b.finishes[port ? 5 : 0];
    b.sweep(op.outline, {{op.lip, 0}, {0, -op.lip}}, lip);
    b.shadow = 0.45f;
    b.sweep(op.outline, {{0, -op.lip}, {0, -0.4f * op.depth}}, wall);
    b.shadow = 0.8f;
    b.sweep(op.outline, {{0, -0.4f * op.depth}, {0, -op.depth}}, wall);
    b.shadow = saved;
    b.cap_facing(op.outline, {0, 0, 1}, FLOOR, 0, -op.depth);

    const mesh::Affine at_cut = b.place;
    b.place.origin = b.place.origin + b.place.az * -op.depth;
    if (port) {
        b.shadow = 0.25f;
        b.pad(mesh::outline(4, 0.73f * c.w, 0.3f * c.h, 0.25f * c.h), TONGUE, 0.72f * op.depth, 0.1f * c.h);
        b.shadow = saved;
    } else if (c.kind == Cut::button) {
        b.pad(mesh::outline(8, c.w, c.h, 0.98f * c.h), c.finish, op.depth + c.lift, 0.45f * c.lift);
    }
    b.place = at_cut;
}

}  // namespace

void edge(Builder& b, const std::vector<Cut>& cuts, float half_len, float half_h) {
    std::vector<Opening> openings;
    std::vector<PanelHole> holes;
    for (const Cut& c : cuts) {
        openings.push_back(opening_of(c));
        PanelHole hole{c.at, {}};
        for (const auto& e : openings.back().outline)
            hole.points.push_back(e.p + e.n * openings.back().lip + Vec2{c.at, 0});
        holes.push_back(std::move(hole));
    }
    b.panel_with_holes(holes, b.finishes[0], -half_len, -half_h, half_len, half_h);

    const mesh::Affine face = b.place;
    for (size_t i = 0; i < cuts.size(); ++i) {
        b.place.origin = face.origin + face.ax * cuts[i].at;
        dress_opening(b, cuts[i], openings[i]);
        b.place = face;
    }
}

}  // namespace engine::hardware
