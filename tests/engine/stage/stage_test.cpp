// The desk stage: the room and desk, which props each arrangement and prop
// bit adds, the extra stand's placement, the uv pass, and the mesh checker
// over every arrangement x prop mask x mat x companion stand.
#include <gtest/gtest.h>

#include <cmath>

#include "StageCheck.h"
#include "engine/stage/Props.h"
#include "engine/stage/Stage.h"
#include "engine/stage/StageParts.h"
#include "engine/stage/StagePaint.h"

namespace stage_props_test {

namespace {

using namespace engine::stage;
using engine::mesh::Mesh;
using engine::mesh::Vertex;
using stagecheck::count_material;
using stagecheck::material_is;
using stagecheck::max_of;
using stagecheck::min_of;
using stagecheck::y_of;

const StageStand NO_STAND{};
const StageStand A_STAND{1, 1800, 600, 900, 0, 800};

size_t grown(const Mesh& with, const Mesh& without) { return with.vertices.size() - without.vertices.size(); }

template <class F>
size_t vertices_of(F add) {
    Mesh m;
    add(m);
    return m.vertices.size();
}

class StageEveryInput : public ::testing::TestWithParam<int> {};

TEST_P(StageEveryInput, MeshIsValidInsideTheRoomAndRepeatable) {
    const auto arrangement = static_cast<uint8_t>(GetParam());
    meshcheck::Rules rules = stagecheck::rules();
    // The apron reaches 0.05 behind the back wall, out of sight.
    rules.within = meshcheck::Box{{-14, -6, -3.85f}, {14, 12, 11.5f}};
    for (uint32_t mask = 0; mask < 16; ++mask)
        for (const bool mat : {false, true})
            for (const StageStand& stand : {NO_STAND, A_STAND}) {
                const Mesh m = build(mat, arrangement, mask, stand, 0.35f);
                ASSERT_TRUE(stagecheck::valid_stage(m, rules))
                    << "arrangement " << int(arrangement) << " mask " << mask << " mat " << mat << " stand "
                    << stand.present;
            }
    EXPECT_EQ(build(true, arrangement, 15, A_STAND, -1.25f), build(true, arrangement, 15, A_STAND, -1.25f));
}

INSTANTIATE_TEST_SUITE_P(Arrangements, StageEveryInput, ::testing::Range(0, 6));

TEST(Stage, DeskRoomAndMat) {
    for (const bool mat : {false, true}) {
        const Mesh m = build(mat, 0, 0, NO_STAND, 0);
        const float top = mat ? -0.014f : 0.0f;
        EXPECT_NEAR(max_of(m, material_is(STAGE_DESK), y_of), top, 1e-6f);
        EXPECT_NEAR(min_of(m, material_is(STAGE_DESK), [](const Vertex& v) { return v.pos.z; }), -3.75f, 1e-5f);
        EXPECT_NEAR(max_of(m, material_is(STAGE_DESK), [](const Vertex& v) { return v.pos.x; }), 13.0f, 1e-5f);
        EXPECT_NEAR(max_of(m, material_is(STAGE_TRIM), y_of), top - 0.26f, 1e-5f);  // the apron under the desk
        EXPECT_EQ(count_material(m, STAGE_WALL), 20u);
        EXPECT_EQ(count_material(m, STAGE_MAT) > 0, mat);
    }
    const Mesh m = build(true, 0, 0, NO_STAND, 0);
    EXPECT_NEAR(max_of(m, material_is(STAGE_MAT), y_of), 0.0f, 1e-6f);
    EXPECT_NEAR(min_of(m, material_is(STAGE_MAT), [](const Vertex& v) { return v.pos.z; }), -0.99f, 1e-5f);
    EXPECT_NEAR(max_of(m, material_is(STAGE_MAT), [](const Vertex& v) { return v.pos.z; }), 1.31f, 1e-5f);
    EXPECT_NEAR(max_of(m, material_is(STAGE_MAT), [](const Vertex& v) { return v.pos.x; }), 2.65f, 1e-5f);
}

TEST(Stage, NoPropsWithoutArrangementOrMask) {
    for (const bool mat : {false, true}) {
        const Mesh base = build(mat, 0, 0, NO_STAND, 0);
        // Arrangement 0 skips the props and the wall art whatever the mask.
        EXPECT_EQ(build(mat, 0, 0xFE, A_STAND, 0), base);
        for (uint8_t a = 0; a <= 5; ++a) {
            EXPECT_EQ(build(mat, a, 0, NO_STAND, 0.5f), base) << int(a);
            // A stand request without the peripherals bit is ignored.
            EXPECT_EQ(build(mat, a, 0, A_STAND, 0.5f), base) << int(a);
            EXPECT_EQ(build(mat, a, 0xF0, NO_STAND, 0.5f), base) << int(a);  // unknown bits
        }
        // The extra stand is built even in arrangement 0.
        Mesh stand;
        add_magsafe_stand_at(stand, {1.8f, 0, 0.6f}, 0.9f, 0, 0.8f);
        EXPECT_EQ(grown(build(mat, 0, 1, A_STAND, 0), base), stand.vertices.size());
    }
    EXPECT_EQ(build(false, 7, 15, A_STAND, 0.2f), build(false, 4, 15, A_STAND, 0.2f));
}

TEST(Stage, EachBitAddsItsProps) {
    struct Row {
        uint8_t arrangement;
        uint32_t bit;
        size_t added;
    };
    const size_t lamp = vertices_of([](Mesh& m) { add_architectural_lamp(m, {}, 1); });
    const size_t plant = vertices_of([](Mesh& m) { add_botanical_planter(m, {}, 1); });
    const size_t cup = vertices_of([](Mesh& m) { add_ceramic_cup(m, {}, 1); });
    const size_t book = vertices_of([](Mesh& m) { add_notebook_and_pen(m, {}, 1); });
    const size_t stand = vertices_of([](Mesh& m) { add_magsafe_stand_at(m, {}, 1.28f, 0, 1); });
    const size_t keyboard = vertices_of([](Mesh& m) { add_keyboard_and_trackpad(m, 0, false); });
    const size_t cable = vertices_of([](Mesh& m) { add_display_cable(m, 1, 0); });
    const size_t pad = vertices_of([](Mesh& m) { add_large_trackpad(m); });
    const size_t art = vertices_of([](Mesh& m) { add_wall_art(m); });
    const Row rows[] = {
        {1, PROP_PERIPHERALS, keyboard + cup + book + cable}, {2, PROP_PERIPHERALS, keyboard + cup + book + cable},
        {3, PROP_PERIPHERALS, pad + cup},                       {4, PROP_PERIPHERALS, stand + cup + book},
        {1, PROP_LAMP, lamp}, {3, PROP_LAMP, lamp}, {4, PROP_PLANT, plant}, {2, PROP_WALL_ART, art},
        {4, PROP_WALL_ART, art},
    };
    for (const Row& r : rows) {
        const Mesh base = build(true, r.arrangement, 0, NO_STAND, 0);
        EXPECT_EQ(grown(build(true, r.arrangement, r.bit, NO_STAND, 0), base), r.added)
            << int(r.arrangement) << " bit " << r.bit;
    }
    // 63 key caps of 20 vertices, the space bar's top without legend.
    const Mesh m = build(false, 1, PROP_PERIPHERALS, NO_STAND, 0);
    EXPECT_EQ(count_material(m, STAGE_KEYCAP), 63u * 20);
    size_t blank = 0;
    for (const Vertex& v : m.vertices) blank += v.material == STAGE_KEYCAP && v.uv == engine::mesh::Vec2{2, 0};
    EXPECT_EQ(blank, 4u);
}

TEST(Stage, StandRequestLeavesOutNotebookAndLargeTrackpad) {
    for (const uint8_t a : {1, 2, 4}) {
        EXPECT_EQ(count_material(build(false, a, PROP_PERIPHERALS, NO_STAND, 0), STAGE_PAGES), 24u) << int(a);
        EXPECT_EQ(count_material(build(false, a, PROP_PERIPHERALS, A_STAND, 0), STAGE_PAGES), 0u) << int(a);
    }
    EXPECT_GT(count_material(build(false, 3, PROP_PERIPHERALS, NO_STAND, 0), STAGE_TRACKPAD), 0u);
    EXPECT_EQ(count_material(build(false, 3, PROP_PERIPHERALS, A_STAND, 0), STAGE_TRACKPAD), 0u);
}

TEST(Stage, KeyboardOffTheMatDropsToTheDesk) {
    const auto lowest = [](const Mesh& m, float material) { return min_of(m, material_is(material), y_of); };
    const Mesh centred = build(true, 1, PROP_PERIPHERALS, NO_STAND, 0);
    const Mesh aside = build(true, 1, PROP_PERIPHERALS, NO_STAND, 2.8f);
    EXPECT_NEAR(lowest(centred, STAGE_KEYCAP) - lowest(aside, STAGE_KEYCAP), 0.014f, 1e-5f);
    EXPECT_NEAR(lowest(centred, STAGE_TRACKPAD) - lowest(aside, STAGE_TRACKPAD), 0.014f, 1e-5f);
    // Without a mat nothing drops.
    const Mesh bare = build(false, 1, PROP_PERIPHERALS, NO_STAND, 2.8f);
    EXPECT_NEAR(lowest(centred, STAGE_KEYCAP), lowest(bare, STAGE_KEYCAP), 1e-5f);
    // Its front bottom edge stays 0.002 above the surface: the body's lowest point.
    const Mesh plain = build(false, 1, PROP_PERIPHERALS, NO_STAND, 0);
    const auto keyboard_body = [](const Vertex& v) { return v.material == STAGE_METAL && v.pos.x < 0.5f; };
    EXPECT_NEAR(min_of(plain, keyboard_body, y_of), 0.002f, 5e-4f);
}

// The extra stand alone (arrangement 0, peripherals on): its foot pad is the
// only trim above the apron, its puck face the only key-cap material.
struct StandView {
    float foot_y, puck_y, foot_reach, face_x, face_z;
};
StandView stand_view(bool mat, StageStand s) {
    s.present = 1;
    const Mesh m = build(mat, 0, PROP_PERIPHERALS, s, 0);
    const auto foot = [](const Vertex& v) { return v.material == STAGE_TRIM && v.pos.y > -0.1f; };
    const float x = static_cast<float>(s.x) / 1000, z = static_cast<float>(s.z) / 1000;
    StandView out{};
    out.foot_y = min_of(m, foot, y_of);
    out.foot_reach = max_of(m, foot, [&](const Vertex& v) { return std::hypot(v.pos.x - x, v.pos.z - z); });
    // The puck face is symmetric about its centre: the mean of its vertices.
    double sx = 0, sy = 0, sz = 0, n = 0;
    for (const Vertex& v : m.vertices)
        if (v.material == STAGE_KEYCAP) sx += v.pos.x, sy += v.pos.y, sz += v.pos.z, ++n;
    out.puck_y = static_cast<float>(sy / n);
    out.face_x = static_cast<float>(sx / n) - x;
    out.face_z = static_cast<float>(sz / n) - z;
    return out;
}

TEST(Stage, ExtraStandIsPlacedClampedAndTurned) {
    // Inside the mat it rests at 0; at z = 1.3 it is off the mat, 0.014 lower,
    // and its puck stays at the asked height above the desk's surface.
    const StandView in = stand_view(true, {1, 500, 1200, 900, 0, 1000});
    const StandView out = stand_view(true, {1, 500, 1300, 900, 0, 1000});
    EXPECT_NEAR(in.foot_y, 0.0f, 1e-6f);
    EXPECT_NEAR(out.foot_y, -0.014f, 1e-6f);
    EXPECT_NEAR(in.puck_y, 0.9f, 1e-5f);
    EXPECT_NEAR(out.puck_y, 0.9f, 1e-5f);
    EXPECT_NEAR(stand_view(false, {1, 500, 1300, 900, 0, 1000}).foot_y, 0.0f, 1e-6f);  // no mat, no step
    EXPECT_NEAR(stand_view(true, {1, 2600, 0, 900, 0, 1000}).foot_y, -0.014f, 1e-6f);  // beside the mat

    EXPECT_NEAR(stand_view(false, {1, 0, 0, 100, 0, 1000}).puck_y, 0.35f, 1e-5f);  // height at least 0.35
    // Scale within 0.35 to 1.4: the foot pad (radius 0.406, 0.18 behind the stand's point) grows with it.
    EXPECT_NEAR(stand_view(false, {1, 0, 0, 900, 0, 2000}).foot_reach, (0.406f + 0.18f) * 1.4f, 1e-5f);
    EXPECT_NEAR(stand_view(false, {1, 0, 0, 900, 0, 100}).foot_reach, (0.406f + 0.18f) * 0.35f, 1e-5f);
    // 900 tenths of a degree: a quarter turn, so the puck face sits -0.063 along +x.
    const StandView turned = stand_view(false, {1, 0, 0, 900, 900, 1000});
    EXPECT_NEAR(turned.face_x, -0.063f, 1e-5f);
    EXPECT_NEAR(turned.face_z, 0.0f, 1e-5f);
}

TEST(Stage, UvPassProjectsFromAboveAndSpansTheMat) {
    const Mesh m = build(true, 1, 15, A_STAND, 0.4f);
    size_t kept = 0;
    for (const Vertex& v : m.vertices) {
        if (v.material == STAGE_MAT) {
            EXPECT_FLOAT_EQ(v.uv.x, v.pos.x / 2.65f);
            EXPECT_FLOAT_EQ(v.uv.y, (v.pos.z - 0.16f) / 1.15f);
            EXPECT_LE(std::fabs(v.uv.x), 1.0f + 1e-6f);
        } else if (v.material == STAGE_KEYCAP || v.material == STAGE_FOLIAGE || v.material == STAGE_ART) {
            ++kept;
        } else {
            EXPECT_EQ(v.uv, (engine::mesh::Vec2{v.pos.x, v.pos.z}));
        }
    }
    EXPECT_GT(kept, 0u);
    // The print keeps its picture corners.
    size_t corners = 0;
    for (const Vertex& v : m.vertices)
        if (v.material == STAGE_ART) corners += v.uv == engine::mesh::Vec2{1, 1} && v.pos.x == -1.952f;
    EXPECT_EQ(corners, 1u);
}

}  // namespace

}  // namespace stage_props_test
