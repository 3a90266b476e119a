#include "engine/geometry/DuoBody.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/DuoParts.h"

namespace engine::duo {

using mesh::Affine;
using mesh::Outline;
using parts::Finishes;
using parts::Frames;

namespace {

constexpr float HINGE_MAX_INSET = 0.010186758f;
constexpr float BREAK_MIN_EDGE = 0.050933786f;
constexpr float BREAK_NEAR_LINE = 0.00084889645f;
constexpr float BREAK_END_KEEP = 0.016977929f;
constexpr float BREAK_HALF_GAP = 0.008488964f;

const std::vector<Vec2> LEFT_BREAKS{{-LEAF_HALF_W, 0.7470288f}, {-LEAF_HALF_W, -0.7470288f},
                                    {-0.2037351f, 1},           {-1.1205432f, 1},
                                    {-0.8599321f, -1},          {-0.5373515f, -1}};
const std::vector<Vec2> RIGHT_BREAKS{{LEAF_HALF_W, 0.7470288f}, {LEAF_HALF_W, -0.7470288f},
                                     {0.2037351f, 1},           {1.1205432f, 1},
                                     {0.4074703f, -1},          {1.0186757f, -1}};

constexpr float OUTER_CORNER = 0.17826825f;
constexpr float HINGE_CORNER = 0.020373516f;
constexpr float FLAT_EDGE_R = 0.013582343f;

// The rounded bar behind the hinge; deepens as the phone folds.
void spine(Builder& b, const Frames& fr, const Finishes& f, float h) {
    b.place = fr.spine();
    constexpr float R = 0.01867572f;
    struct Row {
        float a, w, t;
    };
    std::vector<Row> rows{{0, -(0.028862478f + 0.010186758f * std::sin(h)), 0}, {0, -R, 0}};
    for (int row = 2; row <= 8; ++row) {
        const float t = mesh::to_radians(static_cast<float>(row - 1) * 11.25f);
        rows.push_back({R * (1.0f - std::cos(t)), -R * (1.0f - std::sin(t)), t});
    }
    for (float a : {R, 0.035936616f, 0.053197511f, 0.070458405f}) rows.push_back({a, 0, mesh::FRAC_PI_2});

    const uint32_t first = mesh::next_index(b.mesh);
    uint32_t n = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        const Outline o = mesh::outline(10, 0.070458405f - r.a, 0.9779287f - r.a, std::fmax(0.03056027f - r.a, 0.00001f));
        n = static_cast<uint32_t>(o.size());
        b.shadow = i == 0 ? 0.35f : 0.0f;
        const float ct = std::cos(r.t), st = std::sin(r.t);
        for (const auto& e : o)
            b.vert({e.p.x, e.p.y, r.w}, {e.n.x * ct + 0.12f * st * e.p.x / 0.070458405f, e.n.y * ct, st}, f.spine);
    }
    b.shadow = 0;
    for (uint32_t r = 0; r + 1 < rows.size(); ++r) {
        const uint32_t s = first + r * n, e = s + n;
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t kn = (k + 1) % n;
            b.tri(s + k, s + kn, e + kn);
            b.tri(s + k, e + kn, e + k);
        }
    }
}

// Small double-sided strips closing the ends of the fold behind the screen.
void hinge_end_strips(Builder& b, const Frames& fr, float h) {
    b.place = fr.state;
    for (float s : {1.0f, -1.0f}) {
        const uint32_t first = mesh::next_index(b.mesh);
        for (int k = 0; k <= 16; ++k) {
            const float x = (static_cast<float>(k) / 8.0f - 1.0f) * 0.02886248f;
            for (float y : {s * 0.9787776f, s * 0.99745333f}) {
                const FoldedPoint p = fold_screen_point(x, y, h);
                const Vec3 q = p.pos - p.normal * 0.020373516f;
                b.vert(q, p.normal, GASKET);
                b.vert(q, -p.normal, GASKET);
            }
        }
        for (uint32_t k = 0; k < 16; ++k) {
            for (uint32_t side = 0; side < 2; ++side) {
                const uint32_t a = first + 4 * k + side, bb = a + 2, c = a + 4, d = a + 6;
                b.tri(a, c, d);
                b.tri(a, d, bb);
            }
        }
    }
}

// A dark plate seen through the gap between the leaves.
void gap_plate(Builder& b, const Frames& fr, float h) {
    b.place = fr.state;
    const float g = HINGE_GAP * std::sin(h);
    const float wg = std::fmin(g + 0.025466893f + 0.005093379f * std::sin(h), 0.06366723f);
    const float wz = 0.004244482f - 0.025466893f * std::cos(h);
    constexpr float Y = 0.98981327f;
    for (float nz : {-1.0f, 1.0f}) {
        const uint32_t v = b.vert({-wg, -Y, wz}, {0, 0, nz}, GASKET);
        b.vert({wg, -Y, wz}, {0, 0, nz}, GASKET);
        b.vert({wg, Y, wz}, {0, 0, nz}, GASKET);
        b.vert({-wg, Y, wz}, {0, 0, nz}, GASKET);
        b.tri(v, v + 1, v + 2);
        b.tri(v, v + 2, v + 3);
    }
}

// Flat look: a half tube along the hinge with rounded, closed ends.
void flat_hinge(Builder& b, const Frames& fr, float h) {
    b.place = fr.state;
    const float sh = std::sin(h), ch = std::cos(h);
    const float A0 = std::fmax(0.09049236f * sh, 0.027164686f);
    const float B0 = 0.042376906f * sh + 0.005942275f;
    constexpr float TIP_R = 0.020373516f;
    const float zc = -LEAF_DEPTH * ch;
    struct Row {
        float s, q;
    };
    std::vector<Row> rows;
    for (int i = 0; i <= 8; ++i) rows.push_back({-1, mesh::to_radians(90.0f - 11.25f * static_cast<float>(i))});
    for (int i = 0; i <= 8; ++i) rows.push_back({1, mesh::to_radians(11.25f * static_cast<float>(i))});

    auto row_y = [](const Row& r) { return r.s * (0.96349746f + TIP_R * std::sin(r.q)); };
    auto row_point = [&](const Row& r, int k, Vec3* normal) {
        const float d = TIP_R * (1.0f - std::cos(r.q));
        const float A = std::fmax(A0 - d, A0 / 4.0f), B = std::fmax(B0 - 0.35f * d, B0 / 4.0f);
        const float u = static_cast<float>(k) / 48.0f * mesh::PI;
        if (normal) {
            const Vec2 e = mesh::normalize_or_zero(Vec2{std::cos(u) / A, -std::sin(u) / B});
            *normal = {std::cos(r.q) * e.x, r.s * std::sin(r.q), std::cos(r.q) * e.y};
        }
        return Vec3{A * std::cos(u), row_y(r), zc - B * std::sin(u)};
    };

    const uint32_t first = mesh::next_index(b.mesh);
    for (const Row& r : rows) {
        for (int k = 0; k <= 48; ++k) {
            Vec3 n;
            const Vec3 p = row_point(r, k, &n);
            b.vert(p, n, parts::ZERO);
        }
    }
    for (uint32_t r = 0; r + 1 < rows.size(); ++r) {
        for (uint32_t k = 0; k < 48; ++k) {
            const uint32_t a = first + r * 49 + k, c = a + 49;
            b.tri(a, a + 1, c + 1);
            b.tri(a, c + 1, c);
        }
    }
    for (const Row* r : {&rows.front(), &rows.back()}) {
        const Vec3 n{0, r->s, 0};
        const uint32_t centre = b.vert({0, row_y(*r), zc}, n, parts::ZERO);
        for (int k = 0; k <= 48; ++k) b.vert(row_point(*r, k, nullptr), n, parts::ZERO);
        for (uint32_t k = 0; k < 48; ++k) b.tri(centre, centre + 1 + k, centre + 2 + k);
    }
}

// The front between the inner screen and the leaves' border where it crosses the fold.
void crease_strips(Builder& b, const Frames& fr, float h, bool flat) {
    b.place = fr.state;
    struct Strip {
        float y1, y2;
        Finish f;
    };
    const std::vector<Strip> strips =
        flat ? std::vector<Strip>{{0.9490662f, 0.98641765f, parts::GLASS}, {-0.98641765f, -0.9490662f, parts::GLASS}}
             : std::vector<Strip>{{0.9490662f, 0.95925295f, parts::FRONT},
                                  {0.95925295f, 0.98132426f, LIP},
                                  {-0.95925295f, -0.9490662f, parts::FRONT},
                                  {-0.98132426f, -0.95925295f, LIP}};
    for (const Strip& s : strips) {
        const uint32_t first = mesh::next_index(b.mesh);
        for (int k = 0; k <= 48; ++k) {
            const float x = static_cast<float>(k) / 48.0f * 0.14261459f - BEND_HALF_W;
            for (float y : {s.y1, s.y2}) {
                const FoldedPoint p = fold_screen_point(x, y, h);
                b.vert(p.pos, p.normal, s.f);
            }
        }
        for (uint32_t k = 0; k < 48; ++k) {
            const uint32_t a = first + 2 * k;
            b.tri(a, a + 2, a + 3);
            b.tri(a, a + 3, a + 1);
        }
    }
}

void leaf(Builder& b, const Frames& fr, const Finishes& f, Leaf side, bool flat) {
    const bool left = side == Leaf::left;
    b.place = left ? fr.left : fr.right;
    const Outline o = leaf_outline(side, 24, 0, OUTER_CORNER, HINGE_CORNER);
    if (flat) {
        b.slab(o, parts::ZERO, parts::GLASS, left ? parts::GLASS : parts::ZERO, -LEAF_DEPTH, 0, FLAT_EDGE_R);
        return;
    }
    const BrokenOutline br = with_breaks(o, left ? LEFT_BREAKS : RIGHT_BREAKS);
    // The left leaf's back is the cover display's glass.
    const Outline front = b.shell(br.outline, br.flags, f.rail, f.seam, left ? parts::GLASS : f.rail);
    b.cap(front, {0, 0, 1}, parts::FRONT, 0);
    b.band(front, left ? 1.0f : -1.0f);
}

}  // namespace

Outline leaf_outline(Leaf side, int count, float b, float c, float e) {
    const bool left = side == Leaf::left;
    const float xl = left ? -(LEAF_HALF_W - b) : std::fmin(b, HINGE_MAX_INSET);
    const float xr = left ? -std::fmin(b, HINGE_MAX_INSET) : LEAF_HALF_W - b;
    const float yt = 1.0f - b, yb = -(1.0f - b);
    const float outer = std::fmax(1.2515f * c, 0.001f), hinge = std::fmax(1.2515f * e, 0.001f);
    // Corners counter-clockwise from the top right; the hinge is the left leaf's right side.
    const float radii[4] = {left ? hinge : outer, left ? outer : hinge, left ? outer : hinge, left ? hinge : outer};
    Outline o;
    o.reserve(4 * (static_cast<size_t>(count) + 1));
    for (int k = 0; k < 4; ++k) {
        const float r = radii[k];
        const Vec2 centre{(k == 0 || k == 3) ? xr - r : xl + r, k < 2 ? yt - r : yb + r};
        for (int j = 0; j <= count; ++j) {
            const float t = static_cast<float>(k) * mesh::FRAC_PI_2 +
                            static_cast<float>(j) / static_cast<float>(count) * mesh::FRAC_PI_2;
            const float ct = std::cos(t), st = std::sin(t);
            const float ac = std::fabs(ct), as = std::fabs(st);
            const Vec2 off{mesh::signum(ct) * std::pow(ac, 1.0f / 1.3f), mesh::signum(st) * std::pow(as, 1.0f / 1.3f)};
            const Vec2 n{mesh::signum(ct) * std::pow(ac, 1.6f / 1.3f), mesh::signum(st) * std::pow(as, 1.6f / 1.3f)};
            o.push_back({centre + off * r, mesh::normalize_or_zero(n)});
        }
    }
    return o;
}

BrokenOutline with_breaks(const Outline& o, const std::vector<Vec2>& breaks) {
    BrokenOutline out;
    for (size_t i = 0; i < o.size(); ++i) {
        const mesh::OutlineEntry& a = o[i];
        const Vec2 edge = o[(i + 1) % o.size()].p - a.p;
        out.outline.push_back(a);
        out.flags.push_back(0);
        const float len = mesh::length(edge);
        if (!(len >= BREAK_MIN_EDGE)) continue;
        const Vec2 dir = edge * (1.0f / len);
        std::vector<float> ds;
        for (Vec2 bp : breaks) {
            const Vec2 rel = bp - a.p;
            const float d = mesh::dot(rel, dir);
            if (std::fabs(mesh::cross(dir, rel)) <= BREAK_NEAR_LINE && d > BREAK_END_KEEP && d < len - BREAK_END_KEEP)
                ds.push_back(d);
        }
        std::sort(ds.begin(), ds.end());
        for (float d : ds) {
            const float at[4] = {d - BREAK_HALF_GAP, d - BREAK_HALF_GAP, d + BREAK_HALF_GAP, d + BREAK_HALF_GAP};
            const uint8_t flag[4] = {0, 1, 1, 0};
            for (int k = 0; k < 4; ++k) {
                out.outline.push_back({a.p + dir * at[k], a.n});
                out.flags.push_back(flag[k]);
            }
        }
    }
    return out;
}

mesh::Mesh body(const FoldState& state, DeviceColor colour, bool logo, bool flat) {
    Builder b;
    // Rebuilt while the phone folds: grow the buffers once.
    b.mesh.vertices.reserve(flat ? 5200 : 16400);
    b.mesh.indices.reserve(flat ? 27400 : 76000);
    const Frames fr = parts::frames_for(state);
    const Finishes f = parts::finishes_for(colour);
    const float h = half_opening(state.fold_deg);

    leaf(b, fr, f, Leaf::left, flat);
    if (!flat) parts::left_leaf_hardware(b, fr, f);
    leaf(b, fr, f, Leaf::right, flat);
    if (flat) {
        flat_hinge(b, fr, h);
    } else {
        parts::right_leaf_hardware(b, fr, f, logo);
        spine(b, fr, f, h);
        hinge_end_strips(b, fr, h);
        gap_plate(b, fr, h);
    }
    crease_strips(b, fr, h, flat);
    return std::move(b.mesh);
}

}  // namespace engine::duo
