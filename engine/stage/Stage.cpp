#include "engine/stage/Stage.h"

#include <cmath>

#include "engine/stage/Primitives.h"
#include "engine/stage/Props.h"
#include "engine/stage/Slab.h"
#include "engine/stage/StageParts.h"

namespace engine::stage {

namespace {

void room(Mesh& mesh) {
    const StagePaint wall = paint(STAGE_WALL);
    push_quad(mesh, {-14, -6, -3.8f}, {14, -6, -3.8f}, {14, 12, -3.8f}, {-14, 12, -3.8f}, {0, 0, 1}, wall);
    push_quad(mesh, {14, -6, 11.5f}, {-14, -6, 11.5f}, {-14, 12, 11.5f}, {14, 12, 11.5f}, {0, 0, -1}, wall);
    push_quad(mesh, {-14, -6, 11.5f}, {-14, -6, -3.8f}, {-14, 12, -3.8f}, {-14, 12, 11.5f}, {1, 0, 0}, wall);
    push_quad(mesh, {14, -6, -3.8f}, {14, -6, 11.5f}, {14, 12, 11.5f}, {14, 12, -3.8f}, {-1, 0, 0}, wall);
    push_quad(mesh, {-14, 12, -3.8f}, {14, 12, -3.8f}, {14, 12, 11.5f}, {-14, 12, 11.5f}, {0, -1, 0}, wall);
}

// Props rest on the mat (y = 0) or, behind it, on the desk top.
void props(Mesh& mesh, bool has_mat, uint8_t arrangement, uint32_t mask, bool stand_requested, float x) {
    const float top = desk_top(has_mat);
    const bool p = mask & PROP_PERIPHERALS, lamp = mask & PROP_LAMP, plant = mask & PROP_PLANT;
    const bool no_stand = !stand_requested;
    switch (arrangement) {
        case 0:
            return;
        case 1:
        case 2:
            if (p) add_keyboard_and_trackpad(mesh, x, has_mat);
            if (p) add_ceramic_cup(mesh, {-1.76f, 0, 0.04f}, 1.0f);
            if (p && no_stand) add_notebook_and_pen(mesh, {1.76f, 0, 0.02f}, 1.0f);
            if (p) add_display_cable(mesh, arrangement, x);
            if (lamp) add_architectural_lamp(mesh, {-2.22f, top, -1.12f}, 1.0f);
            if (plant) add_botanical_planter(mesh, {2.36f, top, -1.2f}, 1.0f);
            return;
        case 3:
            if (p && no_stand) add_large_trackpad(mesh);
            if (p) add_ceramic_cup(mesh, {-1.98f, 0, 0.04f}, 1.18f);
            if (lamp) add_architectural_lamp(mesh, {-2.46f, top, -1.18f}, 1.06f);
            if (plant) add_botanical_planter(mesh, {2.5f, top, -1.22f}, 1.06f);
            return;
        default: {
            const float y0 = has_mat && !on_mat_x(x) ? -0.014f : 0.0f;
            if (p) add_magsafe_stand_at(mesh, {x, y0, 0}, 1.28f, 0, 1.0f);
            if (p) add_ceramic_cup(mesh, {-1.46f, 0, -0.04f}, 1.12f);
            if (p && no_stand) add_notebook_and_pen(mesh, {1.48f, 0, -0.04f}, 1.02f);
            if (lamp) add_architectural_lamp(mesh, {-2.02f, top, -1.14f}, 0.96f);
            if (plant) add_botanical_planter(mesh, {2.08f, top, -1.18f}, 0.96f);
            return;
        }
    }
}

// The stand of an extra device: its values in thousandths and tenths of a degree.
void extra_stand(Mesh& mesh, bool has_mat, const StageStand& stand) {
    const float x = static_cast<float>(stand.x) / 1000.0f, z = static_cast<float>(stand.z) / 1000.0f;
    const bool on_mat = on_mat_x(x) && z > -0.94f && z < 1.26f;
    const float y = has_mat && !on_mat ? -0.014f : 0.0f;
    const float height = std::fmax(static_cast<float>(stand.height) / 1000.0f - y, 0.35f);
    const float yaw = static_cast<float>(stand.yaw) / 10.0f * mesh::PI / 180.0f;
    const float scale = std::fmin(std::fmax(static_cast<float>(stand.scale) / 1000.0f, 0.35f), 1.4f);
    add_magsafe_stand_at(mesh, {x, y, z}, height, yaw, scale);
}

bool near(float m, float id) { return std::fabs(m - id) <= 0.1f; }

// Planar uv from above, the mat's own -1..1 across it; key caps, leaves and
// the print keep the uv they were built with.
void uv_pass(Mesh& mesh) {
    for (mesh::Vertex& v : mesh.vertices) {
        if (std::fabs(v.material - STAGE_MAT) < 0.1f)
            v.uv = {v.pos.x / 2.65f, (v.pos.z - 0.16f) / 1.15f};
        else if (!near(v.material, STAGE_KEYCAP) && !near(v.material, STAGE_FOLIAGE) && !near(v.material, STAGE_ART))
            v.uv = {v.pos.x, v.pos.z};
    }
}

}  // namespace

Mesh build(bool has_mat, uint8_t arrangement, uint32_t prop_mask, const StageStand& stand, float device_x) {
    if (arrangement > 4) arrangement = 4;
    const float top = desk_top(has_mat);
    const bool stand_requested = stand.present & 1;
    Mesh mesh;
    slab(mesh, flat_at({0, top - 0.13f, -0.7f}), paint(STAGE_DESK), 13, 3.05f, 0.04f, 0.13f, 0.022f);
    push_box(mesh, {12.4f, 1.6f, 2.6f}, Affine::translation({0, top - 0.26f - 1.6f, -1.25f}), paint(STAGE_TRIM));
    room(mesh);
    if (has_mat) slab(mesh, flat_at({0, -0.007f, 0.16f}), paint(STAGE_MAT), 2.65f, 1.15f, 0.075f, 0.007f, 0.0055f);
    props(mesh, has_mat, arrangement, prop_mask, stand_requested, device_x);
    if (arrangement != 0 && (prop_mask & PROP_WALL_ART)) add_wall_art(mesh);
    if ((prop_mask & PROP_PERIPHERALS) && stand_requested) extra_stand(mesh, has_mat, stand);
    uv_pass(mesh);
    return mesh;
}

void add_wall_art(Mesh& mesh) {
    const StagePaint trim = paint(STAGE_TRIM);
    push_box(mesh, {0.62f, 0.021f, 0.0275f}, Affine::translation({-2.42f, 2.779f, -3.7625f}), trim);
    push_box(mesh, {0.62f, 0.021f, 0.0275f}, Affine::translation({-2.42f, 1.181f, -3.7625f}), trim);
    push_box(mesh, {0.021f, 0.778f, 0.0275f}, Affine::translation({-3.019f, 1.98f, -3.7625f}), trim);
    push_box(mesh, {0.021f, 0.778f, 0.0275f}, Affine::translation({-1.821f, 1.98f, -3.7625f}), trim);
    push_quad(mesh, {-2.998f, 1.202f, -3.772f}, {-1.842f, 1.202f, -3.772f}, {-1.842f, 2.758f, -3.772f},
              {-2.998f, 2.758f, -3.772f}, {0, 0, 1}, paint(STAGE_PAGES));

    // The print: its uv addresses the picture the shading paints.
    const uint32_t print = mesh::next_index(mesh);
    const StagePaint art = paint(STAGE_ART);
    push_vertex(mesh, {-2.888f, 1.332f, -3.767f}, {0, 0, 1}, {0, 0}, art);
    push_vertex(mesh, {-1.952f, 1.332f, -3.767f}, {0, 0, 1}, {1, 0}, art);
    push_vertex(mesh, {-1.952f, 2.628f, -3.767f}, {0, 0, 1}, {1, 1}, art);
    push_vertex(mesh, {-2.888f, 2.628f, -3.767f}, {0, 0, 1}, {0, 1}, art);
    mesh.indices.insert(mesh.indices.end(), {print, print + 1, print + 2, print, print + 2, print + 3});

    slab(mesh, flat_at({2.42f, 1.62f, -3.615f}), paint(STAGE_SHELF), 0.82f, 0.18f, 0.012f, 0.026f, 0.004f);
    struct Book {
        Vec3 half;
        float y, turn, material;
    };
    static constexpr Book BOOKS[3] = {{{0.28f, 0.023f, 0.15f}, 1.669f, 0.03f, STAGE_NOTEBOOK},
                                      {{0.25f, 0.02f, 0.14f}, 1.712f, -0.05f, STAGE_PAGES},
                                      {{0.22f, 0.018f, 0.13f}, 1.75f, 0.08f, STAGE_NOTEBOOK}};
    for (const Book& b : BOOKS) {
        const float c = std::cos(b.turn), s = std::sin(b.turn);
        push_box(mesh, b.half, Affine{{c, 0, -s}, {0, 1, 0}, {s, 0, c}, {2.08f, b.y, -3.605f}}, paint(b.material));
    }
    push_cylinder_xf(mesh, Affine::translation({2.08f, 1.813f, -3.605f}), 20, paint(STAGE_BRASS), 0.052f, 0.09f);

    // The vase: every normal leans out the same way, whatever the profile.
    LatheRing vase[] = {{0.068f, 0}, {0.096f, 0.1f}, {0.108f, 0.22f}, {0.068f, 0.34f}, {0.048f, 0.42f}, {0.054f, 0.48f}};
    for (LatheRing& r : vase) r.nr = 1, r.ny = 0.12f;
    push_lathe(mesh, {{2.78f, 1.646f, -3.625f}}, vase, 28, paint(STAGE_CERAMIC));
}

}  // namespace engine::stage
