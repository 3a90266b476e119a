#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/BrandMarks.h"
#include "engine/geometry/FrameDetails.h"

namespace brand_marks_test {

using namespace engine::hardware;

namespace {

double shoelace(const Polygon& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2 u = p[i], v = p[(i + 1) % p.size()];
        a += double(u.x) * v.y - double(v.x) * u.y;
    }
    return a / 2;
}

// A simple polygon's ear clipping covers exactly its area.
double ears_area(const Polygon& p) {
    double a = 0;
    for (const auto& t : ears(p)) {
        const Vec2 u = p[t[0]], v = p[t[1]], w = p[t[2]];
        a += std::fabs((double(v.x) - u.x) * (double(w.y) - u.y) - (double(w.x) - u.x) * (double(v.y) - u.y)) / 2;
    }
    return a;
}

void expect_box(const Polygon& p, Vec2 lo, Vec2 hi) {
    float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
    for (Vec2 q : p) {
        x0 = std::fmin(x0, q.x), y0 = std::fmin(y0, q.y);
        x1 = std::fmax(x1, q.x), y1 = std::fmax(y1, q.y);
    }
    EXPECT_NEAR(x0, lo.x, 1e-6f);
    EXPECT_NEAR(y0, lo.y, 1e-6f);
    EXPECT_NEAR(x1, hi.x, 1e-6f);
    EXPECT_NEAR(y1, hi.y, 1e-6f);
}

}  // namespace

TEST(BrandMarks, BadgesFillTheirBoxes) {
    struct Case {
        Polygon p;
        size_t n;
        Vec2 lo, hi;
    };
    const Case cases[] = {
        {pro_logo_outer(), 120, {-0.0875f, -0.1075f}, {0.0875f, 0.0555f}},
        {pro_logo_leaf(), 70, {-0.0009f, 0.0579f}, {0.0430f, 0.1075f}},
        {tablet_logo_outer(), 120, {-0.0517f, -0.0814f}, {0.1f, 0.0814f}},
        {tablet_logo_leaf(), 70, {-0.1f, -0.0008f}, {-0.0539f, 0.04f}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.p.size(), c.n);
        expect_box(c.p, c.lo, c.hi);
        EXPECT_GT(shoelace(c.p), 0);  // counter-clockwise
        EXPECT_NEAR(ears_area(c.p), shoelace(c.p), 1e-4 * shoelace(c.p));
    }
}

TEST(BrandMarks, RingMark) {
    const float R = 0.1f;
    const Polygon g = ring_mark(R);
    ASSERT_EQ(g.size(), 172u);
    const float deg = engine::mesh::PI / 180.0f;
    EXPECT_NEAR(g[0].x, R * std::cos(48 * deg), 1e-6f);
    EXPECT_NEAR(g[0].y, R * std::sin(48 * deg), 1e-6f);
    // The outer arc ends where the bar's top meets it, at height 0.11 R.
    EXPECT_NEAR(g[96].y, 0.11f * R, 1e-6f);
    EXPECT_EQ(g[97], (Vec2{0.02f * R, 0.11f * R}));
    EXPECT_EQ(g[98], (Vec2{0.02f * R, -0.27f * R}));
    // The inner arc starts at the bar's bottom and runs round to 43 degrees.
    EXPECT_NEAR(g[99].y, -0.27f * R, 1e-6f);
    EXPECT_NEAR(g[171].x, 0.55f * R * std::cos(43 * deg), 1e-6f);
    EXPECT_NEAR(g[171].y, 0.55f * R * std::sin(43 * deg), 1e-6f);
    for (size_t i = 0; i <= 96; ++i) EXPECT_NEAR(engine::mesh::length(g[i]), R, 1e-6f);
    for (size_t i = 99; i < 172; ++i) EXPECT_NEAR(engine::mesh::length(g[i]), 0.55f * R, 1e-6f);
    EXPECT_NEAR(ears_area(g), shoelace(g), 1e-3 * shoelace(g));
}

}  // namespace brand_marks_test
