#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/DuoScreens.h"
#include "support/MeshCheck.h"

namespace duo_screens_test {

using namespace engine::duo;
using engine::mesh::Vec2;
using engine::mesh::Vec3;

namespace {

const FoldState OPEN = state_at(Foldcast::open, {}, 180, 0);

meshcheck::Rules screen_rules(int flipped = 0) {
    meshcheck::Rules r;
    r.materials = {1};
    r.flipped_allowed = flipped;
    return r;
}

}  // namespace

TEST(DuoScreens, CountsAreFixed) {
    for (float deg : {0.0f, 72.0f, 180.0f}) {
        const FoldState s = state_at(Foldcast::handheld, {}, deg, 0);
        const engine::mesh::Mesh inner = inner_screen(s), outer = outer_screen(s);
        EXPECT_EQ(inner.vertices.size(), 1173u);
        EXPECT_EQ(inner.indices.size(), 6528u);
        EXPECT_EQ(outer.vertices.size(), 61u);
        EXPECT_EQ(outer.indices.size(), 180u);
    }
}

TEST(DuoScreens, ValidForEveryPoseAndAngle) {
    for (int p = 0; p < 7; ++p)
        for (float deg = 0; deg <= 180; deg += 10) {
            const FoldState s = state_at(static_cast<Foldcast>(p), {}, deg, 0);
            // Two corner cells fold over: a sliver covered twice, once from each side.
            ASSERT_TRUE(meshcheck::valid_mesh(inner_screen(s), screen_rules(2))) << p << " " << deg;
            ASSERT_TRUE(meshcheck::valid_mesh(outer_screen(s), screen_rules())) << p << " " << deg;
        }
}

TEST(DuoScreens, FlatOpenInnerScreen) {
    const engine::mesh::Mesh m = inner_screen(OPEN);
    for (const auto& v : m.vertices) {
        EXPECT_FLOAT_EQ(v.pos.z, 0.0012f + 0.04414261f);
        EXPECT_EQ(v.normal, (Vec3{0, 0, 1}));
        EXPECT_EQ(v.color, (Vec3{}));
        EXPECT_EQ(v.pbr, (Vec2{}));
    }
    // Row 8 is y = 0; its first and last columns are the screen's side edges.
    const auto& left = m.vertices[8 * 69], &right = m.vertices[8 * 69 + 68];
    EXPECT_FLOAT_EQ(left.pos.x, -1.3463497f);
    EXPECT_NEAR(left.uv.x, 0, 1e-6f);
    EXPECT_NEAR(left.uv.y, 0.5f, 1e-6f);
    EXPECT_NEAR(right.uv.x, 1, 1e-6f);
    // The top rows carry small v: the picture's top is at the screen's top.
    EXPECT_LT(m.vertices[16 * 69 + 34].uv.y, 1e-6f);
}

TEST(DuoScreens, CornersFollowTheSuperellipse) {
    const engine::mesh::Mesh m = inner_screen(OPEN);
    auto corner_r = [](Vec3 p) {
        const float dx = std::fabs(p.x) - 1.1869906f, dy = std::fabs(p.y) - 0.7897071f;
        return std::pow(std::pow(dx, 2.6f) + std::pow(dy, 2.6f), 1 / 2.6f);
    };
    // Grid corners (outside the curve) are pulled onto it; inner points stay.
    for (int idx : {0, 68, 16 * 69, 16 * 69 + 68}) EXPECT_NEAR(corner_r(m.vertices[idx].pos), 0.1593591f, 1e-6f);
    EXPECT_NEAR(m.vertices[1 * 69 + 5].pos.x, -1.3463497f + 5 * 0.1593591f / 6, 1e-6f);
    EXPECT_NEAR(m.vertices[1 * 69 + 5].pos.y, -0.9490662f + 0.1593591f / 6, 1e-6f);
}

TEST(DuoScreens, TurnedPictureAndCover) {
    FoldState s = OPEN;
    s.turn = 1;
    const engine::mesh::Mesh straight = inner_screen(OPEN), turned = inner_screen(s);
    for (size_t i = 0; i < straight.vertices.size(); i += 37) {
        const Vec2 a = straight.vertices[i].uv, b = turned.vertices[i].uv;
        EXPECT_NEAR(b.x, a.y, 1e-6f);         // u = dv + 0.5
        EXPECT_NEAR(b.y, 1.0f - a.x, 1e-6f);  // v = 0.5 - du
    }
    // The closed phone shows its cover display to the viewer.
    const engine::mesh::Mesh cover = outer_screen(state_at(Foldcast::closed, {}, 0, 0));
    EXPECT_EQ(cover.vertices[0].uv, (Vec2{0.5f, 0.5f}));
    for (const auto& v : cover.vertices) EXPECT_NEAR(v.normal.z, 1, 1e-6f);
    const meshcheck::Box b = meshcheck::bounds(cover);
    EXPECT_NEAR(b.hi.y - b.lo.y, 2 * 0.9490662f, 1e-5f);
}

TEST(DuoScreens, CreaseBendsThroughTheHinge) {
    // Folded to 90 degrees the crease columns lie between the two leaves' planes.
    const FoldState s = state_at(Foldcast::book, {}, 90, 0);
    const engine::mesh::Mesh m = inner_screen(s);
    const Vec3 a = m.vertices[8 * 69 + 10].normal, b = m.vertices[8 * 69 + 58].normal;
    EXPECT_NEAR(engine::mesh::dot(a, b), 0, 1e-5f);  // the halves meet at a right angle
    for (int c = 11; c < 58; ++c) {
        const Vec3 n = m.vertices[8 * 69 + c].normal;
        EXPECT_GT(engine::mesh::dot(n, a), -1e-6f);
        EXPECT_GT(engine::mesh::dot(n, b), -1e-6f);
    }
}

}  // namespace duo_screens_test
