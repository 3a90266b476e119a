// The foldable's finishes, part placements and the hardware on its leaves.
#include <array>
#include <cmath>

#include "engine/geometry/DuoBody.h"
#include "engine/geometry/DuoParts.h"
#include "engine/geometry/FrameDetails.h"

namespace engine::duo::parts {

using mesh::Affine;
using mesh::Outline;

namespace {

Vec3 min1(Vec3 c) { return {std::fmin(c.x, 1.0f), std::fmin(c.y, 1.0f), std::fmin(c.z, 1.0f)}; }

struct Colours {
    Vec3 base, second;
};

Colours colours_of(DeviceColor c) {
    switch (c) {
        case DeviceColor::black:
        case DeviceColor::obsidian: return {{0.022f, 0.028f, 0.042f}, {0.026f, 0.034f, 0.05f}};
        case DeviceColor::blue:
        case DeviceColor::cobaltViolet: return {{0.05f, 0.075f, 0.15f}, {0.058f, 0.086f, 0.168f}};
        case DeviceColor::orange: return {{0.78f, 0.25f, 0.075f}, {0.82f, 0.29f, 0.1f}};
        case DeviceColor::burgundy: return {{0.115f, 0.015f, 0.03f}, {0.128f, 0.018f, 0.034f}};
        case DeviceColor::glacier:
        case DeviceColor::moonstone:
        case DeviceColor::jade: return {{0.36f, 0.445f, 0.545f}, {0.39f, 0.475f, 0.575f}};
        default: return {{0.43f, 0.425f, 0.405f}, {0.7f, 0.695f, 0.675f}};  // the silvers and white
    }
}

constexpr Finish TONGUE{0, 0.5f, 3, {0.11f, 0.11f, 0.12f}, 0};
constexpr Finish COVER_LENS{1.0f, 0.08f, 3, {0.01f, 0.016f, 0.052f}, 0};
constexpr Finish SAPPHIRE{1.0f, 0.08f, 3, {0.03f, 0.031f, 0.036f}, 0};
constexpr Finish LENS_RING{1.0f, 0.18f, 3, {0.024f, 0.025f, 0.03f}, 0};
constexpr Finish BARREL{1.0f, 0.26f, 3, {0.015f, 0.015f, 0.019f}, 0};
constexpr Finish FLASH[4] = {{0, 0.44f, 3, {0.7f, 0.66f, 0.56f}, 0},
                             {0, 0.48f, 3, {0.92f, 0.89f, 0.78f}, 0},
                             {0, 0.36f, 3, {0.95f, 0.8f, 0.38f}, 0},
                             {0, 0.28f, 3, {0.98f, 0.94f, 0.82f}, 0}};

constexpr Vec3 UP{0, 0, 1};
constexpr Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
constexpr float EDGE_MID_Z = -0.04414261f;

// Lens bezel: radius, height, radial and height parts of the normal.
struct BezelRow {
    float r, w, nr, nw;
};

std::vector<BezelRow> bezel_rows() {
    std::vector<BezelRow> rows{{0.1103565f, 0.0373514f, 1, 0}, {0.1103565f, 0.0616299f, 1, 0}};
    for (int row = 2; row <= 9; ++row) {
        const float q = mesh::to_radians(static_cast<float>(row - 1) * 11.25f);
        rows.push_back({0.1061121f + 0.0042444f * std::cos(q), 0.0616299f + 0.0042445f * std::sin(q), std::cos(q),
                        std::sin(q)});
    }
    rows.push_back({0.0958404f, 0.0658744f, 0, 1});
    rows.push_back({0.0958404f, 0.0658744f, 0, 1});
    for (int row = 12; row <= 19; ++row) {
        const float q = mesh::to_radians(static_cast<float>(row - 11) * 11.25f);
        rows.push_back({0.0958404f - 0.0042445f * std::sin(q), 0.0616299f + 0.0042445f * std::cos(q), -std::sin(q),
                        std::cos(q)});
    }
    return rows;
}

// Rings of vertices around (cx, cy), one per row, joined by quads.
void lathe(Builder& b, const std::vector<BezelRow>& rows, int segments, float cx, float cy, const Finish& f) {
    const uint32_t first = mesh::next_index(b.mesh);
    const auto n = static_cast<uint32_t>(segments);
    for (const BezelRow& r : rows) {
        for (uint32_t k = 0; k < n; ++k) {
            const float a = static_cast<float>(k) / static_cast<float>(n) * (2.0f * mesh::PI);
            const float c = std::cos(a), s = std::sin(a);
            b.vert({cx + r.r * c, cy + r.r * s, r.w}, {r.nr * c, r.nr * s, r.nw}, f);
        }
    }
    for (uint32_t i = 0; i + 1 < rows.size(); ++i) {
        const uint32_t s0 = first + i * n, s1 = s0 + n;
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t kn = (k + 1) % n;
            b.tri(s0 + k, s0 + kn, s1 + kn);
            b.tri(s0 + k, s1 + kn, s1 + k);
        }
    }
}

// The optic: the shader reads lens-local coordinates from uv.
void optic(Builder& b, float cx, float cy, float pupil, float depth) {
    constexpr float R = 0.08497453f, W = 0.06302207f;
    const Finish f{pupil, depth, mesh::material::OPTIC, {0.2f, 0.38f, 0.52f}, 0};
    const uint32_t centre = b.vert({cx, cy, W}, UP, f);
    b.mesh.vertices[centre].uv = {0, 0};
    for (int k = 0; k < 96; ++k) {
        const float a = static_cast<float>(k) / 96.0f * (2.0f * mesh::PI);
        const uint32_t v = b.vert({cx + R * std::cos(a), cy + R * std::sin(a), W}, UP, f);
        b.mesh.vertices[v].uv = {std::cos(a), std::sin(a)};
    }
    for (uint32_t k = 0; k < 96; ++k) b.tri(centre, centre + 1 + k, centre + 1 + (k + 1) % 96);
}

void lens(Builder& b, const Finishes& f, float cx, float cy, float pupil, float depth) {
    constexpr float R = 0.08497453f;
    b.shadow = 0.24f;
    b.annulus(32, f.plateau, cx, cy, 0.10594228f, 0.12308998f, 0.03765145f);
    b.shadow = 0;
    lathe(b, bezel_rows(), 64, cx, cy, f.bezel);
    b.annulus(32, LENS_RING, cx, cy, R, 0.091595925f, 0.064162984f);
    // The barrel's wall faces the lens axis.
    std::vector<BezelRow> barrel{{R, 0.04448218f, -1, 0}, {R, 0.06416298f, -1, 0}};
    lathe(b, barrel, 64, cx, cy, BARREL);
    optic(b, cx, cy, pupil, depth);
}

void camera_plateau(Builder& b, const Finishes& f) {
    const Vec2 c{-0.6986418f, 0.7198642f};
    b.shadow = 0.26f;
    b.cap(mesh::moved(mesh::squircle_outline(12, 0.64006793f, 0.19609508f, 0.15619694f), c), UP, f.frosted, 0.00055f);
    b.shadow = 0;
    b.slab(mesh::moved(mesh::squircle_outline(12, 0.6239389f, 0.17996605f, 0.14601019f), c), f.plateau, f.plateau,
           f.plateau, 0.0005f, 0.037351444f, 0.017826824f);
    lens(b, f, -1.1154499f, 0.7198642f, 0.4f, 0.2f);
    lens(b, f, -0.8370119f, 0.7198642f, 0.31f, 0.3f);

    const Vec2 fl{-0.2580645f, 0.7741936f};
    b.shadow = 0.18f;
    b.disc(UP, 24, f.bezel, fl.x, fl.y, 0.0466893f, 0.037751444f);
    b.shadow = 0;
    b.disc(UP, 24, FLASH[0], fl.x, fl.y, 0.03989813f, 0.037951443f);
    b.disc(UP, 24, FLASH[1], fl.x, fl.y, 0.03310696f, 0.038151443f);
    b.disc(UP, 20, FLASH[2], fl.x, fl.y, 0.02122241f, 0.038351443f);
    b.disc(UP, 16, FLASH[3], fl.x, fl.y, 0.012733446f, 0.038551446f);

    const Vec2 mic{-0.2580645f, 0.6587436f};
    b.annulus(16, f.bezel, mic.x, mic.y, 0.016129032f, 0.02122241f, 0.037851445f);
    b.disc(UP, 16, HOLE, mic.x, mic.y, 0.016129032f, 0.037951443f);
}

void flat_polygon(Builder& b, const std::vector<Vec2>& pts, float w, const Finish& f) {
    const uint32_t first = mesh::next_index(b.mesh);
    for (Vec2 p : pts) b.vert({p.x, p.y, w}, UP, f);
    for (const auto& t : hardware::ears(pts)) b.tri(first + t[0], first + t[1], first + t[2]);
}

void brand_mark(Builder& b, const Finishes& f) {
    std::vector<Vec2> outer = logo_body();
    for (Vec2& p : outer) p = p * 0.33955857f + Vec2{-0.6986418f, -0.067911714f};
    flat_polygon(b, outer, 0.0007f, f.mirror);
    flat_polygon(b, logo_leaf(), 0.0007f, f.mirror);
}

// A raised side button in a dark gasket.
void button(Builder& b, const Finishes& f, Vec2 at, Vec2 rim, float rim_r, Vec2 key, float key_r, float height,
            float edge) {
    b.cap(mesh::moved(mesh::outline(8, rim.x, rim.y, rim_r), at), UP, GASKET, 0.0004f);
    b.slab(mesh::moved(mesh::outline(8, key.x, key.y, key_r), at), f.button, f.button, f.button, 0, height, edge);
}

}  // namespace

Finishes finishes_for(DeviceColor colour) {
    const Colours c = colours_of(colour);
    const Vec3 base = c.base, second = c.second;
    const float m = (base.x + base.y + base.z) / 3.0f;
    const Vec3 seam = (base * 0.55f + Vec3{m, m, m} * 0.45f) * 0.65f + Vec3{0.012f, 0.012f, 0.012f};
    return {
        {1.0f, 0.09f, 3, base, 0},
        {0, 0.44f, 6, second, 0.12f},
        {0.18f, 0.32f, 3, min1(second * 0.96f), 0.08f},
        {1.0f, 0.1f, 3, min1(base * 1.04f), 0},
        {1.0f, 0.2f, 3, min1(base * 0.94f), 0},
        {0, 0.58f, 3, seam, 0},
        {1.0f, 0.045f, 3, min1(second * 1.25f + Vec3{0.045f, 0.045f, 0.045f}), 0},
        {1.0f, 0.4f, 3, base * 0.4f, 1.5f},
    };
}

Frames frames_for(const FoldState& state) {
    const float h = half_opening(state.fold_deg);
    const Affine pose = Affine::from_quat(state.orient, state.offset);
    return {pose, pose.then(leaf_fold(true, h)), pose.then(leaf_fold(false, h))};
}

Affine Frames::left_bottom_edge() const { return edge(left, {-0.6986418f, -1, EDGE_MID_Z}, X, Z, -Y); }
Affine Frames::left_top_edge() const { return edge(left, {-0.713073f, 1, EDGE_MID_Z}, X, -Z, Y); }
Affine Frames::right_back() const { return edge(right, {0, 0, -LEAF_DEPTH}, -X, Y, -Z); }
Affine Frames::right_outer_edge() const { return edge(right, {LEAF_HALF_W, 0, EDGE_MID_Z}, -Z, Y, X); }
Affine Frames::right_top_edge() const { return edge(right, {0, 1, EDGE_MID_Z}, X, -Z, Y); }
Affine Frames::right_bottom_edge() const { return edge(right, {0, -1, EDGE_MID_Z}, X, Z, -Y); }
Affine Frames::spine() const { return edge(state, {0, 0, -0.033955857f}, -X, Y, -Z); }

void left_leaf_hardware(Builder& b, const Frames& fr, const Finishes& f) {
    b.place = fr.left;
    const Vec3 back{0, 0, -1};
    b.disc(back, 24, GLASS, -1.2129033f, 0.8156197f, 0.050933786f, -0.090685226f);
    b.disc(back, 18, COVER_LENS, -1.2129033f, 0.8156197f, 0.024617998f, -0.090985224f);
    b.cap(mesh::moved(mesh::outline(6, 0.10526315f, 0.0076400675f, 0.00713073f), {-0.6986418f, 0.9755518f}), back,
          HOLE, -0.08878522f);

    b.place = fr.left_bottom_edge();
    b.cap(mesh::outline(8, 0.07724958f, 0.02886248f, 0.027164686f), UP, f.button, 0.0004f);
    b.cap(mesh::outline(8, 0.071307294f, 0.022920204f, 0.02122241f), UP, HOLE, 0.0006f);
    b.cap(mesh::outline(4, 0.0475382f, 0.005942275f, 0.004244482f), UP, TONGUE, 0.0008f);
    for (float u : {-0.112054326f, 0.112054326f}) b.disc(UP, 12, HOLE, u, 0, 0.008488964f, 0.0005f);

    b.place = fr.left_top_edge();
    for (float u : {-0.12733446f, -0.07640068f, -0.025466893f, 0.025466893f, 0.07640068f, 0.12733446f})
        b.disc(UP, 12, HOLE, u, 0, 0.010186758f, 0.0005f);
}

void right_leaf_hardware(Builder& b, const Frames& fr, const Finishes& f, bool logo) {
    b.place = fr.right_back();
    b.shadow = 0.22f;
    b.cap(leaf_outline(Leaf::left, 12, 0.031409167f, 0.14685908f, 0.016977929f), UP, f.rail, 0.0002f);
    b.shadow = 0;
    b.cap(leaf_outline(Leaf::left, 12, 0.037351441f, 0.140916809f, 0.015280135f), UP, f.frosted, 0.00045f);
    camera_plateau(b, f);
    if (logo) brand_mark(b, f);

    b.place = fr.right_outer_edge();
    button(b, f, {0, 0.2691002f}, {0.022410866f, 0.15959252f}, 0.022071306f, {0.01901528f, 0.15534803f},
           0.018675722f, 0.008488964f, 0.005093379f);
    const Vec2 control{0, -0.475382f};
    b.cap(mesh::moved(mesh::outline(8, 0.022071306f, 0.13921902f, 0.021731747f), control), UP, GASKET, 0.0004f);
    b.cap(mesh::moved(mesh::outline(8, 0.01901528f, 0.13582343f, 0.018675722f), control), UP, SAPPHIRE, 0.0007f);

    b.place = fr.right_top_edge();
    for (float u : {0.7241087f, 0.950764f})
        button(b, f, {u, 0}, {0.0950764f, 0.022410866f}, 0.022071306f, {0.09083191f, 0.01901528f}, 0.018675722f,
               0.00713073f, 0.00475382f);

    b.place = fr.right_bottom_edge();
    for (float u : {0.5263158f, 0.5585739f, 0.5908319f, 0.62308997f, 1.1205432f, 1.1528014f, 1.1850594f, 1.2173175f})
        b.disc(UP, 12, HOLE, u, 0, 0.008488964f, 0.0005f);
}

}  // namespace engine::duo::parts
