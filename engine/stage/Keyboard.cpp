// The monitor's keyboard and trackpad, tilted back a little, and its cable.
#include <cmath>
#include <vector>

#include "engine/stage/Primitives.h"
#include "engine/stage/Slab.h"
#include "engine/stage/Stage.h"
#include "engine/stage/StageParts.h"

namespace engine::stage {

namespace {

// The tilted frame: across, up out of the top face, and depth towards the front.
const float TILT = mesh::to_radians(4.2f);
const Vec3 X{1, 0, 0};
const Vec3 U{0, std::cos(TILT), std::sin(TILT)};
const Vec3 D{0, -std::sin(TILT), std::cos(TILT)};

// A slab lying in the tilted frame: width along X, depth along D, faces across U.
Affine tilted(Vec3 centre) { return {X, -D, U, centre}; }

float surface_at(float x, bool has_mat) { return has_mat && !on_mat_x(x) ? -0.014f : 0.0f; }

constexpr float KEY_DEPTH = 0.0361f, KEY_TOP_DEPTH = 0.031768f;

// A key cap: a frustum of 20 vertices (top quad, then front, right, back and left skirts).
void key_cap(Mesh& mesh, Vec3 centre, float width, bool space) {
    const float hw = (width - 0.011f) / 2, tw = 0.88f * hw;
    const Vec3 base = centre + U * 0.011f, top = centre + U * 0.0205f;
    const auto corner = [&](Vec3 c, float w, float d, float sx, float sd) { return c + X * (w * sx) + D * (d * sd); };
    // Front is +D; left is -X.
    const Vec3 tfl = corner(top, tw, KEY_TOP_DEPTH, -1, 1), tfr = corner(top, tw, KEY_TOP_DEPTH, 1, 1),
               tbr = corner(top, tw, KEY_TOP_DEPTH, 1, -1), tbl = corner(top, tw, KEY_TOP_DEPTH, -1, -1);
    const Vec3 bfl = corner(base, hw, KEY_DEPTH, -1, 1), bfr = corner(base, hw, KEY_DEPTH, 1, 1),
               bbr = corner(base, hw, KEY_DEPTH, 1, -1), bbl = corner(base, hw, KEY_DEPTH, -1, -1);
    const StagePaint cap = paint(STAGE_KEYCAP);
    const uint32_t first = mesh::next_index(mesh);
    const Vec2 legend[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vec3 tops[4] = {tfl, tfr, tbr, tbl};
    for (int i = 0; i < 4; ++i) push_vertex(mesh, tops[i], U, space ? Vec2{2, 0} : legend[i], cap);
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    // Skirts: a negative u tells the shading it is a skirt.
    const Vec3 skirts[4][4] = {{bfl, bfr, tfr, tfl}, {bfr, bbr, tbr, tfr}, {bbr, bbl, tbl, tbr}, {bbl, bfl, tfl, tbl}};
    const Vec3 normals[4] = {D + U * 0.2f, X + U * 0.2f, -D + U * 0.2f, -X + U * 0.2f};
    for (int f = 0; f < 4; ++f) {
        const uint32_t b = mesh::next_index(mesh);
        const Vec3 n = mesh::normalize_or_zero(normals[f]);
        for (const Vec3& p : skirts[f]) push_vertex(mesh, p, n, {-1, 0}, cap);
        mesh.indices.insert(mesh.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
}

void keys(Mesh& mesh, Vec3 body) {
    // Relative key widths, each row 14.5 units, back row first.
    static const std::vector<float> ROWS[5] = {
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1.5f},
        {1.45f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1.05f},
        {1.75f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1.75f},
        {2.25f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2.25f},
        {1, 1, 1, 1.3f, 5.2f, 1.3f, 1, 0.9f, 0.9f, 0.9f},
    };
    for (int r = 0; r < 5; ++r) {
        float sum = 0;
        for (float w : ROWS[r]) sum += w;
        const float unit = 1.208f / sum;
        const float depth = (static_cast<float>(r) + 0.5f) * 0.0832f - 0.208f;
        float start = -0.604f;
        for (float w : ROWS[r]) {
            const float width = w * unit;
            key_cap(mesh, body + X * (start + width / 2) + D * depth, width, w > 4);
            start += width;
        }
    }
}

}  // namespace

void add_keyboard_and_trackpad(Mesh& mesh, float x, bool has_mat) {
    const float lift = 0.24f * std::sin(TILT) + 0.002f;  // the front bottom edge stays 0.002 above the surface
    const float kx = x - 0.18f, y0 = surface_at(kx, has_mat);
    const Vec3 body{kx, y0 + 0.011f + lift, 0.72f};
    slab(mesh, tilted(body), paint(STAGE_METAL), 0.64f, 0.24f, 0.036f, 0.011f, 0.004f);
    push_box(mesh, {0.58f, 0.008f, 0.018f}, Affine::translation({kx, y0 + 0.008f, 0.515f}), paint(STAGE_TRIM));
    push_box(mesh, {0.61f, 0.0008f, 0.214f}, Affine{X, U, D, body + U * 0.0117f}, paint(STAGE_TRIM));
    keys(mesh, body);

    const float tx = x + 0.84f, ty0 = surface_at(tx, has_mat);
    const Vec3 pad{tx, ty0 + 0.01f + lift, 0.72f};
    slab(mesh, tilted(pad), paint(STAGE_METAL), 0.25f, 0.24f, 0.036f, 0.01f, 0.004f);
    slab(mesh, tilted(pad + U * 0.0112f), paint(STAGE_TRACKPAD), 0.236f, 0.226f, 0.026f, 0.0018f, 0.0008f);
}

void add_large_trackpad(Mesh& mesh) {
    const Vec3 pad{2.04f, 0.0124f + 0.2976f * std::sin(TILT) + 0.002f, 0.3f};
    slab(mesh, tilted(pad), paint(STAGE_METAL), 0.31f, 0.2976f, 0.04464f, 0.0124f, 0.00496f);
    slab(mesh, tilted(pad + U * 0.013888f), paint(STAGE_TRACKPAD), 0.29264f, 0.28024f, 0.03224f, 0.002232f,
         0.000992f);
}

void add_display_cable(Mesh& mesh, uint8_t arrangement, float x) {
    static constexpr float PATHS[2][7][2] = {
        {{0.78f, -0.05f}, {0.56f, -0.14f}, {0.36f, -0.22f}, {0.16f, -0.4f}, {0.028f, -0.64f}, {0.013f, -1.1f},
         {0.013f, -3.76f}},
        {{0.746f, -0.05f}, {0.68f, -0.26f}, {0.62f, -0.5f}, {0.34f, -0.68f}, {0.04f, -0.86f}, {0.013f, -1.16f},
         {0.013f, -3.76f}},
    };
    const auto& path = PATHS[arrangement == 2 ? 1 : 0];
    Vec3 points[7];
    for (int i = 0; i < 7; ++i) points[i] = {x, path[i][0], path[i][1]};
    push_cable_curve(mesh, points, paint(STAGE_CABLE), 0.0125f);
}

}  // namespace engine::stage
