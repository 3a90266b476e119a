#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/plate/Homography.h"
#include "engine/plate/PlateParams.h"

namespace homography_test {

using namespace engine::plate;

namespace {

void expect_matrix(const Homography& h, const Homography& want) {
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(h[i], want[i], 1e-6f) << "h" << i;
}

void expect_maps(const Homography& h, float x, float y, float u, float v) {
    const auto p = apply(h, x, y);
    EXPECT_NEAR(p[0], u, 1e-5f) << x << ", " << y;
    EXPECT_NEAR(p[1], v, 1e-5f) << x << ", " << y;
}

}  // namespace

TEST(Homography, WorkedExamples) {
    const auto id = homography({0, 0, 1, 0, 1, 1, 0, 1});
    ASSERT_TRUE(id);
    expect_matrix(*id, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    // The middle of the plate: u = 2x - 0.5, v = 2y - 0.5.
    const auto mid = homography({0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f});
    ASSERT_TRUE(mid);
    expect_matrix(*mid, {2, 0, -0.5f, 0, 2, -0.5f, 0, 0, 1});
    EXPECT_EQ((*mid)[8], 1.0f);
}

TEST(Homography, TrapezoidIsProjectiveAndHitsEveryCorner) {
    // A screen seen at an angle: the far edge is shorter.
    const Corners c = {0.3f, 0.2f, 0.7f, 0.25f, 0.8f, 0.8f, 0.2f, 0.7f};
    const auto h = homography(c);
    ASSERT_TRUE(h);
    EXPECT_TRUE(std::fabs((*h)[6]) > 1e-4f || std::fabs((*h)[7]) > 1e-4f);
    expect_maps(*h, c[0], c[1], 0, 0);
    expect_maps(*h, c[2], c[3], 1, 0);
    expect_maps(*h, c[4], c[5], 1, 1);
    expect_maps(*h, c[6], c[7], 0, 1);
}

TEST(Homography, CornerOrderMirrorsOrTurns) {
    // The other turning order mirrors the picture across its diagonal.
    const auto mirrored = homography({0, 0, 0, 1, 1, 1, 1, 0});
    ASSERT_TRUE(mirrored);
    expect_maps(*mirrored, 0.2f, 0.7f, 0.7f, 0.2f);
    // Starting from the top-right corner turns it a quarter: u = y, v = 1 - x.
    const auto turned = homography({1, 0, 1, 1, 0, 1, 0, 0});
    ASSERT_TRUE(turned);
    expect_maps(*turned, 0.2f, 0.7f, 0.7f, 0.8f);
}

TEST(Homography, DegenerateCornersGiveNone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Corners cases[] = {
        {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},  // all equal
        {0, 0, 0.5f, 0, 1, 0, 0, 1},                       // corners 1, 2, 3 on a line
        {0, 0, 1, 0, 1, 0, 0, 1},                          // a repeated corner
        {0, 0, 0.2f, 0.2f, 0.6f, 0.6f, 1, 1},              // all on a line
        {nan, 0, 1, 0, 1, 1, 0, 1},
    };
    for (const Corners& c : cases) EXPECT_FALSE(homography(c)) << c[0] << " " << c[2];
}

TEST(PlateParams, RoomAndScreenRecords) {
    const Vec4 view = {0.25f, 0.25f, 0.5f, 0.5f};
    const PlateParams room = room_params(view);
    EXPECT_EQ(room, (PlateParams{{}, {}, {}, {}, {}, view, {}}));

    const Homography h = {2, 0, -0.5f, 0, 2, -0.5f, 0.1f, 0.2f, 1};
    const PlateParams s = screen_params(h, {.index = 1, .count = 6, .aspect = 0.0f, .quarter_turns = 7,
                                            .brightness = -2.0f, .spill_gain = 0.5f, .glow = true,
                                            .view = view, .crop = {0.1f, 0.2f, 0.3f, 0.4f}});
    EXPECT_EQ(s.h0, (Vec4{2, 0, -0.5f, 0}));
    EXPECT_EQ(s.h1, (Vec4{0, 2, -0.5f, 0}));
    EXPECT_EQ(s.h2, (Vec4{0.1f, 0.2f, 1, 0}));
    EXPECT_EQ(s.slot, (Vec4{1, 4, 0.001f, 3}));
    EXPECT_EQ(s.light, (Vec4{0, 0.5f, 1, 0}));
    EXPECT_EQ(s.view, view);
    EXPECT_EQ(s.crop, (Vec4{0.1f, 0.2f, 0.3f, 0.4f}));
}

}  // namespace homography_test
