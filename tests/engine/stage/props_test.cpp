// The desk props: valid meshes at several scales and turns, and the measures
// that place them (cup height and handle reach, notebook thickness, the
// stand's puck and cable, the lamp's glow inside its shade).
#include <gtest/gtest.h>

#include <cmath>

#include "StageCheck.h"
#include "engine/stage/Primitives.h"
#include "engine/stage/Props.h"

namespace props_test {

namespace {

using namespace engine::stage;
using engine::mesh::Mesh;
using engine::mesh::Vec3;
using stagecheck::material_is;
using stagecheck::max_of;
using stagecheck::min_of;
using stagecheck::y_of;

const auto ANY = [](const engine::mesh::Vertex&) { return true; };

TEST(StageProps, EveryPropIsAValidMesh) {
    for (const float s : {0.35f, 1.0f, 1.18f}) {
        for (const auto& [name, add] : std::initializer_list<std::pair<const char*, void (*)(Mesh&, Vec3, float)>>{
                 {"cup", add_ceramic_cup},
                 {"notebook", add_notebook_and_pen},
                 {"planter", add_botanical_planter},
                 {"lamp", add_architectural_lamp}}) {
            Mesh m;
            add(m, {0.5f, -0.014f, -1}, s);
            EXPECT_TRUE(meshcheck::valid_mesh(m, stagecheck::rules())) << name << " at " << s;
            EXPECT_GE(min_of(m, ANY, y_of), -0.014f - 1e-6f) << name;  // nothing sinks into the desk
        }
        for (const float yaw : {0.0f, 1.5707964f, -2.5f}) {
            Mesh m;
            add_magsafe_stand_at(m, {0.3f, 0, 0.2f}, 1.28f, yaw, s);
            EXPECT_TRUE(stagecheck::valid_stage(m)) << "stand " << yaw << " at " << s;
        }
    }
}

TEST(StageProps, CupMeasures) {
    Mesh m;
    add_ceramic_cup(m, {1, 0.5f, 2}, 1.0f);
    EXPECT_NEAR(max_of(m, ANY, y_of) - 0.5f, 0.354f, 1e-6f);  // coaster 0.014 and rim 0.34
    // The handle's centre line reaches 0.219 from the axis; its tube is 0.016 thick.
    const auto reach = [](const engine::mesh::Vertex& v) { return std::hypot(v.pos.x - 1, v.pos.z - 2); };
    EXPECT_NEAR(max_of(m, ANY, reach), 0.219f + 0.016f, 1e-5f);
    // The coffee lies 0.299 up, inside the wall.
    EXPECT_NEAR(max_of(m, material_is(STAGE_COFFEE), y_of), 0.5f + 0.299f, 1e-6f);
    EXPECT_EQ(stagecheck::count_material(m, STAGE_COASTER), 4u * 32 + 2);
    EXPECT_EQ(stagecheck::count_material(m, STAGE_CERAMIC), 7u * 36 + 15 * 10);
}

TEST(StageProps, NotebookIsThinAndItsPenLiesOnIt) {
    Mesh m;
    add_notebook_and_pen(m, {0, 0, 0}, 1.0f);
    EXPECT_NEAR(max_of(m, material_is(STAGE_NOTEBOOK), y_of), 0.036f, 1e-6f);
    EXPECT_NEAR(min_of(m, material_is(STAGE_NOTEBOOK), y_of), 0.0f, 1e-6f);
    // The pen (radius 0.013, centre 0.05 up) lies just above the front cover's top at 0.036.
    const float pen_low = min_of(m, material_is(STAGE_METAL), y_of);
    EXPECT_GT(pen_low, 0.036f);
    EXPECT_NEAR(pen_low, 0.05f - 0.013f, 3e-4f);
}

TEST(StageProps, StandHoldsItsPuckAtTheGivenHeight) {
    Mesh m;
    add_magsafe_stand_at(m, {0.5f, -0.014f, 0}, 1.3f, 0, 1.0f);
    // The puck face's front cap is flush with the puck's at d = -0.059.
    EXPECT_NEAR(max_of(m, material_is(STAGE_KEYCAP), [](const auto& v) { return v.pos.z; }), -0.059f, 1e-6f);
    const float face_top = max_of(m, material_is(STAGE_KEYCAP), y_of);
    EXPECT_NEAR(face_top, -0.014f + 1.3f + 0.222f, 1e-5f);
    EXPECT_NEAR(min_of(m, ANY, y_of), -0.014f, 1e-6f);  // the foot pad on the surface

    // Turned a quarter: the puck looks along +x.
    Mesh turned;
    add_magsafe_stand_at(turned, {0, 0, 0}, 1.0f, 1.5707964f, 1.0f);
    EXPECT_NEAR(max_of(turned, material_is(STAGE_KEYCAP), [](const auto& v) { return v.pos.x; }), -0.059f, 1e-5f);
}

TEST(StageProps, StandCableThicknessFollowsItsScaleFromThreeQuarters) {
    for (const auto& [scale, radius] : {std::pair{0.5f, 0.0075f}, {1.4f, 0.014f}, {1.0f, 0.01f}}) {
        Mesh m;
        add_magsafe_stand_at(m, {0.2f, 0, 0.1f}, 1.28f, 0, scale);
        // The cable's last ring is round its end at the back wall.
        const Vec3 end{0.2f, 0.011f * scale, -3.74f};
        for (size_t i = m.vertices.size() - 12; i < m.vertices.size(); ++i) {
            EXPECT_EQ(m.vertices[i].material, STAGE_CABLE);
            EXPECT_NEAR(engine::mesh::length(m.vertices[i].pos - end), radius, 1e-6f) << scale;
        }
    }
}

TEST(StageProps, LampGlowsInsideItsShadeAboveTheDesk) {
    Mesh m;
    add_architectural_lamp(m, {-2.22f, 0, -1.12f}, 1.0f);
    EXPECT_GT(min_of(m, material_is(STAGE_LAMP_GLOW), y_of), 1.2f);
    EXPECT_LT(max_of(m, material_is(STAGE_LAMP_GLOW), y_of), 1.56f);
    EXPECT_EQ(stagecheck::count_material(m, STAGE_LAMP_GLOW), 4u * 36);
    EXPECT_NEAR(min_of(m, ANY, y_of), 0.0f, 1e-6f);
}

TEST(StageProps, PlanterLeavesAreTwoSidedAndFinite) {
    Mesh m;
    add_botanical_planter(m, {2.36f, 0, -1.2f}, 1.0f);
    EXPECT_EQ(stagecheck::count_material(m, STAGE_FOLIAGE), 5u * 4 * 2 * 30);
    EXPECT_EQ(stagecheck::count_material(m, STAGE_PLANTER), 7u * 48);
    // Leaf uv runs 0..1 across and along.
    for (const auto& v : m.vertices)
        if (v.material == STAGE_FOLIAGE) {
            EXPECT_GE(v.uv.x, 0.0f);
            EXPECT_LE(v.uv.y, 1.0f);
        }
    // The tallest stem reaches 0.365 + 1.04 above the pot's foot.
    EXPECT_GT(max_of(m, material_is(STAGE_NOTEBOOK), y_of), 1.3f);
}

TEST(StageProps, EqualCallsGiveIdenticalGeometry) {
    Mesh a, b;
    add_botanical_planter(a, {1, 0, 1}, 0.96f);
    add_botanical_planter(b, {1, 0, 1}, 0.96f);
    EXPECT_EQ(a, b);
}

}  // namespace

}  // namespace props_test
