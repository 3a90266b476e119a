#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/geometry/ProPhone.h"
#include "support/MeshCheck.h"

namespace pro_phone_test {

using namespace engine::hardware;
using engine::DeviceColor;
using engine::DeviceSize;
using engine::mesh::Mesh;
using engine::mesh::PhoneDims;
using engine::mesh::Vertex;

namespace {

PhoneDims pro(float aspect, DeviceSize size = DeviceSize::pro) {
    return PhoneDims::for_device(false, size, aspect, 0.15f);
}

// Centres of the optic discs of one material (their uv is (0, 0)).
std::vector<Vec3> optic_centres(const Mesh& m, float material) {
    std::vector<Vec3> out;
    for (const Vertex& v : m.vertices)
        if (v.material == material && v.uv == Vec2{0, 0}) out.push_back(v.pos);
    return out;
}

}  // namespace

// Aspect 0.46: half width 0.4792, so W = 0.4432 and R = 0.104; the lenses sit
// 0.138 in from the plateau's side and 0.127 in from its top and bottom.
TEST(ProPhoneBack, PlateauLayoutAtTheUsualAspect) {
    const PhoneDims d = pro(0.46f);
    EXPECT_NEAR(d.half_w, 0.4792f, 1e-4f);
    const BodyFrame fr = BodyFrame::of(d);
    const PlateauLayout p = plateau_layout(fr);
    EXPECT_NEAR(p.W, 0.4432f, 1e-4f);
    EXPECT_FLOAT_EQ(p.R, 0.104f);
    EXPECT_NEAR(p.x1 + p.W, 0.138f, 1e-6f);
    EXPECT_NEAR((0.722f + 0.242f) - p.yh, 0.127f, 1e-6f);
    EXPECT_NEAR(p.yl - (0.722f - 0.242f), 0.127f, 1e-6f);
    EXPECT_NEAR(p.x2 - p.x1, 2.14f * 0.104f, 1e-6f);
    EXPECT_NEAR(p.W - p.x3, 0.034f + 0.62f * 0.104f, 1e-6f);

    // The optics stand on the plateau top (0.0325 + 0.0156 out of the back),
    // mirrored in x since the back space looks out of the back.
    const Mesh m = detailed_body_island(d, DeviceColor::silver, false, {0, 0, 0});
    const float z = -d.half_depth - 0.0325f - 0.0156f;
    const struct {
        float material, x, y;
    } lenses[] = {{5.1f, p.x1, p.yh}, {5, p.x1, p.yl}, {5.2f, p.x2, 0.722f}};
    for (const auto& l : lenses) {
        const std::vector<Vec3> c = optic_centres(m, l.material);
        ASSERT_EQ(c.size(), 1u) << l.material;
        EXPECT_NEAR(c[0].x, -l.x, 1e-5f);
        EXPECT_NEAR(c[0].y, l.y, 1e-5f);
        EXPECT_NEAR(c[0].z, z, 1e-5f);
    }
}

// A proMax draws the same plateau 0.918 times as large, hanging from the top edge.
TEST(ProPhoneBack, ProMaxShrinksTowardsTheTop) {
    const PhoneDims d = pro(0.46f, DeviceSize::proMax);
    const float sc = d.scale;
    const Mesh m = detailed_body_island(d, DeviceColor::silver, false, {0, 0, 0});
    const PlateauLayout p = plateau_layout(BodyFrame::of(d));
    const std::vector<Vec3> c = optic_centres(m, 5.1f);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0].x, -sc * p.x1, 1e-5f);
    EXPECT_NEAR(c[0].y, 1.0f - sc + sc * p.yh, 1e-5f);
    EXPECT_NEAR(c[0].z, -d.half_depth - sc * (0.0325f + 0.0156f), 1e-5f);
}

TEST(ProPhoneBack, LogoAddsOnlyTheBadge) {
    const PhoneDims d = pro(0.46f);
    const Mesh plain = detailed_body_island(d, DeviceColor::orange, false, {0, 0, 0});
    const Mesh badge = detailed_body_island(d, DeviceColor::orange, true, {0, 0, 0});
    EXPECT_EQ(badge.vertices.size(), plain.vertices.size() + 120 + 70);
    EXPECT_EQ(badge.indices.size(), plain.indices.size() + 3 * (118 + 68));
    const Finish logo = body_palette(DeviceSize::pro, DeviceColor::orange, true)[7];
    size_t n = 0;
    for (const Vertex& v : badge.vertices) n += v.color == logo.color && v.pbr == Vec2{logo.metal, logo.rough};
    EXPECT_EQ(n, 190u);
}

// The depth sensor's discs lie under the plateau's cover glass; the flash's do not.
TEST(ProPhoneBack, OnlyTheDepthSensorIsUnderGlass) {
    const Mesh m = detailed_body_island(pro(0.46f), DeviceColor::black, false, {0, 0, 0});
    const Vec3 window{0.01f, 0.01f, 0.013f}, core{0.022f, 0.014f, 0.028f}, flash{0.98f, 0.95f, 0.86f};
    size_t under = 0, flash_n = 0;
    for (const Vertex& v : m.vertices) {
        if (v.color == window || v.color == core) {
            EXPECT_EQ(v.material, 4.0f);
            ++under;
        }
        if (v.color == flash) {
            EXPECT_EQ(v.material, 3.0f);
            ++flash_n;
        }
    }
    EXPECT_EQ(under, 2u * 64);
    EXPECT_EQ(flash_n, 64u);
}

TEST(ProPhoneSides, ButtonPositions) {
    const PhoneDims d = pro(0.46f);
    const BodyFrame fr = BodyFrame::of(d);
    const auto palette = body_palette(DeviceSize::pro, DeviceColor::silver, true);
    const std::vector<SideButton> right = side_buttons(palette, fr, +1), left = side_buttons(palette, fr, -1);
    ASSERT_EQ(right.size(), 2u);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_NEAR(right[0].position, -0.33f, 1e-6f);  // camera button
    EXPECT_NEAR(right[1].position, 0.36f, 1e-6f);   // side button
    EXPECT_NEAR(left[0].position, 0.25f, 1e-6f);
    EXPECT_NEAR(left[1].position, 0.43f, 1e-6f);
    EXPECT_NEAR(left[2].position, 0.615f, 1e-6f);  // action button
    EXPECT_EQ(right[0].finish.color, palette[6].color * 0.55f);
    EXPECT_EQ(right[1].finish, palette[1]);

    // proMax: every button moves towards the top and shortens by the scale.
    const PhoneDims max = pro(0.46f, DeviceSize::proMax);
    const std::vector<SideButton> mr = side_buttons(palette, BodyFrame::of(max), +1);
    EXPECT_NEAR(mr[0].position, 1.0f - 1.33f * max.scale, 1e-6f);
    EXPECT_NEAR(mr[1].half_length, 0.115f * max.scale, 1e-6f);
}

// A button whose end would pass the start of the corner is moved inwards;
// on a side too short for it the crossed clamp still gives a finite place.
TEST(ProPhoneSides, ButtonsStayOnTheStraightSide) {
    PhoneDims d = pro(0.46f);
    d.corner_r = 0.6f;  // corners eat most of the long side
    const BodyFrame fr = BodyFrame::of(d);
    const float c = 1.0f - fr.t / fr.L;
    const auto palette = body_palette(DeviceSize::pro, DeviceColor::silver, true);
    for (int s : {+1, -1}) {
        for (const SideButton& b : side_buttons(palette, fr, s)) {
            EXPECT_TRUE(std::isfinite(b.position));
            if (c - b.half_length - 0.01f >= 0) {
                EXPECT_LE(std::fabs(b.position) + b.half_length, c - 0.01f + 1e-6f);
            }
        }
    }
    EXPECT_TRUE(meshcheck::valid_mesh(detailed_body_island(d, DeviceColor::silver, true, {0, 0, 0})));

    // A body almost as wide as long with round ends: no straight side left.
    PhoneDims round = pro(0.46f);
    round.half_w = 0.95f;
    round.corner_r = 2.0f;
    const BodyFrame rf = BodyFrame::of(round);
    ASSERT_LT(1.0f - rf.t / rf.L, 0.078f + 0.01f);
    for (const SideButton& b : side_buttons(palette, rf, +1)) EXPECT_TRUE(std::isfinite(b.position));
    EXPECT_TRUE(meshcheck::valid_mesh(detailed_body_island(round, DeviceColor::silver, true, {0, 0, 0})));
}

// The flush camera button is drawn under glass; the proud ones stand out of
// the right and left walls.
TEST(ProPhoneSides, ButtonsInTheMesh) {
    const PhoneDims d = pro(0.46f);
    const Mesh m = detailed_body_island(d, DeviceColor::silver, false, {0, 0, 0});
    const auto palette = body_palette(DeviceSize::pro, DeviceColor::silver, true);
    const Vec3 camera = palette[6].color * 0.55f;
    float cam_lo = 1, cam_hi = -1, right_out = 0, left_out = 0;
    for (const Vertex& v : m.vertices) {
        if (v.color == camera && v.pbr == Vec2{1.0f, 0.05f}) {
            EXPECT_EQ(v.material, 4.0f);
            cam_lo = std::fmin(cam_lo, v.pos.y);
            cam_hi = std::fmax(cam_hi, v.pos.y);
        }
        if (v.color == palette[1].color && v.pbr == Vec2{palette[1].metal, palette[1].rough}) {
            EXPECT_EQ(v.material, 3.0f);
            right_out = std::fmax(right_out, v.pos.x);
            left_out = std::fmin(left_out, v.pos.x);
        }
    }
    EXPECT_NEAR((cam_lo + cam_hi) / 2, -0.33f, 1e-4f);
    EXPECT_NEAR(cam_hi - cam_lo, 2 * 0.078f, 1e-4f);
    EXPECT_NEAR(right_out, d.half_w + 0.0062f, 1e-5f);
    EXPECT_NEAR(left_out, -d.half_w - 0.0062f, 1e-5f);
}

TEST(ProPhoneFront, IslandDefaultAndMeasured) {
    const PhoneDims d = pro(0.46f);
    const BodyFrame fr = BodyFrame::of(d);
    const float Ls = d.screen_half_h, Ss = d.screen_half_w;
    const auto def = display_island(fr, {0, 0, 0});
    ASSERT_TRUE(def);
    EXPECT_NEAR(def->half_w, 0.205f * Ss, 1e-6f);
    EXPECT_NEAR(def->half_h, 0.039f * Ls, 1e-6f);
    EXPECT_NEAR(def->y, Ls * (1 - 0.068f), 1e-6f);
    // A height without a width is no measurement.
    EXPECT_EQ(display_island(fr, {0, 0.05f, 0.03f}), def);

    // Larger than the default: covered with 3 % and 6 % to spare.
    const auto big = display_island(fr, {0.5f, 0.06f, 0.05f});
    ASSERT_TRUE(big);
    EXPECT_NEAR(big->half_w, 1.03f * Ss * 0.5f, 1e-6f);
    const float ym = Ls * (1 - 2 * 0.05f), hm = 1.06f * Ls * 0.06f;
    EXPECT_NEAR(big->y + big->half_h, std::fmax(def->y + def->half_h, ym + hm), 1e-6f);
    EXPECT_NEAR(big->y - big->half_h, std::fmin(def->y - def->half_h, ym - hm), 1e-6f);
    // Smaller than the default: the default stays.
    const auto small = display_island(fr, {0.1f, 0.01f, 0.02f});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->half_w, def->half_w);
    EXPECT_NEAR(small->half_h, def->half_h, 1e-6f);

    // An older, wider screen has no island.
    for (float wide : {0.56f, 0.4f}) {
        const PhoneDims w = pro(wide);
        EXPECT_FALSE(display_island(BodyFrame::of(w), {0, 0, 0})) << wide;
    }
}

// Display masks on the front: earpiece always, island and camera when the
// screen has the island's proportions.
TEST(ProPhoneFront, MasksOnTheFront) {
    auto mask_vertices = [](const Mesh& m) {
        size_t n = 0;
        for (const Vertex& v : m.vertices) n += v.material == 7.0f;
        return n;
    };
    const size_t earpiece = 4 * 7, island = 4 * 33 + 32 + 24;
    EXPECT_EQ(mask_vertices(detailed_body_island(pro(0.46f), DeviceColor::black, false, {0, 0, 0})),
              earpiece + island);
    EXPECT_EQ(mask_vertices(detailed_body_island(pro(0.56f), DeviceColor::black, false, {0, 0, 0})), earpiece);
}

}  // namespace pro_phone_test
