#include <gtest/gtest.h>

#include <cmath>

#include "engine/frames/Painters.h"

namespace painters_test {

using namespace engine::frames;

namespace {

const float* pixel(const Canvas& c, uint32_t i, uint32_t j) {
    return c.pixels().data() + (static_cast<size_t>(j) * c.width() + i) * 4;
}

const Finish steel{{0.8f, 0.8f, 0.82f}, 0.1f, 0.0f};
const Finish grained{{0.8f, 0.8f, 0.82f}, 0.1f, 0.2f};

}  // namespace

TEST(Painters, RimWithInnerBandStopsAtItsReach) {
    // A 200 x 200 body at scale 1: along the middle row, column i lies
    // i + 0.5 units inside the left edge.
    Canvas c(200, 200, 1.0f);
    const RoundRect body = rect(0, 0, 200, 200, 40);
    rim(c, body, steel, phone_profile, 21, 14);
    EXPECT_EQ(pixel(c, 20, 100)[3], 1.0f);  // t = 20.5, inside the metal band
    EXPECT_EQ(pixel(c, 25, 100)[3], 1.0f);  // inner band: full opacity, dark
    EXPECT_LT(pixel(c, 25, 100)[0], pixel(c, 10, 100)[0]);
    EXPECT_EQ(pixel(c, 35, 100)[3], 1.0f);  // t = 35.5 <= 21 + 14 + 1
    for (uint32_t i = 36; i < 164; ++i) EXPECT_EQ(pixel(c, i, 100)[3], 0.0f) << i;  // deeper: untouched
}

TEST(Painters, RimWithoutInnerBandEndsAntiAliased) {
    Canvas c(100, 100, 1.0f);
    rim(c, rect(0, 0, 100, 100, 10), steel, tablet_profile, 10, 0);
    EXPECT_EQ(pixel(c, 9, 50)[3], 1.0f);   // t = 9.5: 0.5 - (9.5 - 10) = 1
    EXPECT_EQ(pixel(c, 10, 50)[3], 0.0f);  // t = 10.5: beyond the band, no inner band
    Canvas edge_on(4, 1, 2.0f);            // a pixel centre exactly at depth `band`
    rim(edge_on, rect(0, -10, 100, 10, 0), steel, tablet_profile, 0.75f, 0);
    EXPECT_EQ(pixel(edge_on, 1, 0)[3], 0.5f);  // x = 0.75
}

TEST(Painters, RimIsLitFromAbove) {
    Canvas c(200, 200, 1.0f);
    rim(c, rect(0, 0, 200, 200, 40), steel, phone_profile, 21, 14);
    EXPECT_GT(pixel(c, 100, 10)[0], pixel(c, 100, 189)[0]);  // top edge brighter than bottom
    EXPECT_GT(pixel(c, 10, 100)[0], pixel(c, 189, 100)[0]);  // left edge brighter than right
}

TEST(Painters, GrainFollowsDesignUnits) {
    // At scale 0.5 each pixel takes the noise of the cell under its centre;
    // the same calls give the same floats.
    Canvas a(120, 120, 0.5f), b(120, 120, 0.5f);
    rim(a, rect(0, 0, 240, 240, 30), grained, phone_profile, 21, 14);
    rim(b, rect(0, 0, 240, 240, 30), grained, phone_profile, 21, 14);
    EXPECT_TRUE(std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin()));
    Canvas plain(120, 120, 0.5f);
    rim(plain, rect(0, 0, 240, 240, 30), steel, phone_profile, 21, 14);
    EXPECT_NE(pixel(a, 60, 3)[0], pixel(plain, 60, 3)[0]);
}

TEST(Painters, LensSurroundAndWindow) {
    // Radius 10 at scale 4: the window ends 2.4 radii out plus two pixels.
    Canvas c(400, 400, 4.0f);
    lens(c, 50, 50, 10);
    EXPECT_FLOAT_EQ(pixel(c, 200, 200)[3], 1.0f);  // the centre is opaque
    // Along the axis the halo has not faded at the window's end (about 3 %
    // at 24.4 units) but stops there: a faint square edge.
    EXPECT_GT(pixel(c, 297, 200)[3], 0.02f);
    EXPECT_EQ(pixel(c, 298, 200)[3], 0.0f);
    // Inside the window but 2.6 radii or more from the centre: unchanged.
    EXPECT_EQ(pixel(c, 200 + 74, 200 + 74)[3], 0.0f);  // about 26.3 units out
    // Inside the halo, the dark surround.
    EXPECT_NEAR(pixel(c, 245, 200)[3], 0.9f, 1e-6f);  // 11.4 units: full 0.9 out to 1.2 r
}

TEST(Painters, TopButtonStandsAboveTheEdge) {
    Canvas c(100, 40, 1.0f);
    top_button(c, steel, 30, 20, 80, 8);
    EXPECT_EQ(pixel(c, 50, 20)[3], 0.0f);  // y 20.5: above the button
    EXPECT_EQ(pixel(c, 50, 25)[3], 1.0f);
    EXPECT_EQ(pixel(c, 50, 34)[3], 1.0f);  // the part under the body line
    EXPECT_EQ(pixel(c, 50, 37)[3], 0.0f);  // below edge + 6
    EXPECT_EQ(pixel(c, 10, 28)[3], 0.0f);
}

TEST(Painters, NarrowTopButtonNeverReachesFullAcross) {
    // Under 16 units wide the middle stays below full brightness; the floor of 0.5 holds at the ends.
    Canvas wide(100, 40, 1.0f), narrow(100, 40, 1.0f);
    const Finish flat{{1, 1, 1}, 0.0f, 0.0f};
    top_button(wide, flat, 30, 20, 80, 8);
    top_button(narrow, flat, 30, 42, 56, 8);
    EXPECT_LT(pixel(narrow, 49, 26)[0], pixel(wide, 49, 26)[0]);
    EXPECT_GT(pixel(narrow, 42, 26)[0], 0.0f);
}

TEST(Painters, SideButtonGrowsOutOfItsEdge) {
    Canvas c(100, 100, 1.0f);
    side_button(c, steel, 20, -1, 30, 70, 8);  // left edge: grows towards -x
    EXPECT_EQ(pixel(c, 14, 50)[3], 1.0f);
    EXPECT_EQ(pixel(c, 10, 50)[3], 0.0f);
    EXPECT_EQ(pixel(c, 27, 50)[3], 0.0f);  // beyond edge + 6
    Canvas r(100, 100, 1.0f);
    side_button(r, steel, 20, 0, 30, 70, 8);  // direction 0 counts as the right edge
    EXPECT_EQ(pixel(r, 25, 50)[3], 1.0f);
    EXPECT_EQ(pixel(r, 10, 50)[3], 0.0f);
    // Brighter at its outer face than at the edge line.
    EXPECT_GT(pixel(r, 26, 50)[0], pixel(r, 20, 50)[0]);
}

TEST(Painters, CrownRidgesRepeat) {
    Canvas c(40, 100, 1.0f);
    const Finish no_floor{{0.8f, 0.8f, 0.82f}, 0.0f, 0.0f};
    crown(c, rect(5, 5, 35, 95, 6), no_floor, 10, 0.4f, 0.95f);
    EXPECT_EQ(pixel(c, 15, 50)[3], 1.0f);
    // Rows a period apart differ only by the slow fall towards the bottom.
    const float a = pixel(c, 15, 40)[0], b = pixel(c, 15, 50)[0], mid = pixel(c, 15, 45)[0];
    EXPECT_NEAR(a / b, (1 - 0.28f * 35.5f / 90) / (1 - 0.28f * 45.5f / 90), 1e-4f);
    EXPECT_GT(std::fabs(a - mid), 0.05f);
}

}  // namespace painters_test
