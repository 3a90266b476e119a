#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/Tablet.h"
#include "support/MeshCheck.h"

namespace tablet_test {

using namespace engine::hardware;
using engine::DeviceColor;
using engine::DeviceSize;
using engine::mesh::Mesh;
using engine::mesh::PhoneDims;
using engine::mesh::Vertex;

namespace {

PhoneDims tablet(float aspect, DeviceSize size = DeviceSize::pro) {
    return PhoneDims::for_device(false, size, aspect, 0.15f);
}

}  // namespace

TEST(TabletHardware, WallCuts) {
    const PhoneDims d = tablet(0.75f);
    const BodyFrame fr = BodyFrame::of(d);
    const auto palette = body_palette(DeviceSize::pro, DeviceColor::silver, false);
    const TabletWalls w = tablet_cuts(palette, fr);
    const float a = fr.S / fr.L, dd = a - fr.t / fr.L, hb = d.half_depth - d.edge_r;
    const float s = std::fmin(0.42f * a, dd - 0.206f);

    ASSERT_EQ(w.top.size(), 15u);
    ASSERT_EQ(w.bottom.size(), 15u);
    ASSERT_EQ(w.right.size(), 2u);
    // Two seven-hole grilles sharing one centre distance, top and bottom.
    EXPECT_NEAR(w.top[3].at, -s, 1e-6f);
    EXPECT_NEAR(w.top[10].at, s, 1e-6f);
    EXPECT_NEAR(w.bottom[11].at, s, 1e-6f);
    EXPECT_NEAR(w.top[1].at - w.top[0].at, 0.019f, 1e-6f);
    for (const Cut& c : w.top) {
        if (c.kind == Cut::round_port) {
            EXPECT_EQ(c.w, 0.0046f);
        }
    }
    // The top button near the +x end, the charging port in the middle.
    EXPECT_EQ(w.top[14].kind, Cut::button);
    EXPECT_NEAR(w.top[14].at, dd - 0.075f, 1e-6f);
    EXPECT_EQ(w.top[14].finish, palette[1]);
    EXPECT_EQ(w.bottom[7].kind, Cut::charging_port);
    EXPECT_EQ(w.bottom[7].h, std::fmin(0.6f * hb, 0.0105f));
    // Volume buttons on the right, never starting above 0.78 of L.
    EXPECT_NEAR(w.right[1].at, std::fmin(1 - fr.t / fr.L - 0.052f, 0.78f), 1e-6f);
    EXPECT_NEAR(w.right[1].at - w.right[0].at, 0.105f, 1e-6f);
    EXPECT_NEAR(w.right[0].h, 0.48f * hb, 1e-7f);

    // A narrow tablet: the grille centre follows the short side's end.
    PhoneDims narrow = tablet(0.6f);
    narrow.corner_r = 0.2f;
    const BodyFrame nf = BodyFrame::of(narrow);
    const TabletWalls nw = tablet_cuts(palette, nf);
    EXPECT_NEAR(nw.top[3].at, -(nf.S / nf.L - nf.t / nf.L - 0.206f), 1e-6f);
}

// A portrait tablet is held in landscape with its +x side up: the camera
// module sits near the top of the back on that side, the front camera in the
// +x bezel, and there are no antenna bands.
TEST(TabletHardware, PartsOnThePlusXSide) {
    const PhoneDims d = tablet(0.75f);
    const BodyFrame fr = BodyFrame::of(d);
    const Vec2 c = tablet_module_centre(fr);
    const float cm = 0.5f * std::fmax(d.corner_r, 0.1f) + 0.088f;
    EXPECT_NEAR(c.x, cm - d.half_w, 1e-6f);
    EXPECT_NEAR(c.y, 1 - cm, 1e-6f);

    const Mesh m = detailed_body_island(d, DeviceColor::silver, true, {0, 0, 0});
    // The lens's optical parts (front element colour) on the back, +x top corner;
    // the front camera's element on the front.
    const Vec3 element{0.009f, 0.013f, 0.048f};
    bool back = false, front = false;
    for (const Vertex& v : m.vertices) {
        if (v.color != element) continue;
        if (v.pos.z < 0) {
            back = true;
            EXPECT_GT(v.pos.x, d.half_w - 2 * cm);
            EXPECT_GT(v.pos.y, 1 - 2 * cm);
        } else {
            front = true;
            EXPECT_GT(v.pos.x, d.screen_half_w);
            EXPECT_LT(v.pos.x, d.half_w);
            EXPECT_NEAR(v.pos.y, 0, 0.004f);
        }
    }
    EXPECT_TRUE(back);
    EXPECT_TRUE(front);
    EXPECT_TRUE(meshcheck::valid_mesh(m));
}

// The lens of a tablet is built whole (its back is metal, not frosted glass).
TEST(TabletHardware, FullLensAndOptionalLogo) {
    const PhoneDims d = tablet(1.33f, DeviceSize::galaxy);
    const Mesh with = detailed_body_island(d, DeviceColor::white, true, {0, 0, 0});
    const Mesh without = detailed_body_island(d, DeviceColor::white, false, {0, 0, 0});
    const std::set<float> mats = meshcheck::materials_of(with);
    EXPECT_TRUE(mats.count(4));
    EXPECT_FALSE(mats.count(6));
    EXPECT_FALSE(mats.count(5));
    EXPECT_EQ(with.vertices.size(), without.vertices.size() + 190);
}

}  // namespace tablet_test
