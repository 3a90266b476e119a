#include <gtest/gtest.h>

#include <cmath>

#include "engine/geometry/Outline.h"

namespace geometry_outline_test {

using namespace engine::mesh;

namespace {

float signed_area(const Outline& o) {
    float a = 0;
    for (size_t i = 0; i < o.size(); ++i) a += cross(o[i].p, o[(i + 1) % o.size()].p);
    return a / 2;
}

}  // namespace

TEST(Outline, CircularCorners) {
    const float w = 0.5f, h = 1.0f, r = 0.2f;
    const Outline o = outline(8, w, h, r);
    ASSERT_EQ(o.size(), 36u);
    EXPECT_EQ(o[0].p, (Vec2{w, h - r}));
    EXPECT_EQ(o[0].n, (Vec2{1, 0}));
    // The straight top edge runs between entries 8 and 9.
    EXPECT_NEAR(o[8].p.x, w - r, 1e-6f);
    EXPECT_NEAR(o[8].p.y, h, 1e-6f);
    EXPECT_NEAR(o[9].p.x, -(w - r), 1e-6f);
    EXPECT_NEAR(o[9].p.y, h, 1e-6f);
    for (int i : {8, 9}) {
        EXPECT_NEAR(o[i].n.x, 0, 1e-6f);
        EXPECT_NEAR(o[i].n.y, 1, 1e-6f);
    }
    EXPECT_GT(signed_area(o), 0);
}

TEST(Outline, SquircleKeepsInsideItsBox) {
    // A radius larger than the shape is held to 0.99 of each half size.
    for (float r : {0.05f, 0.3f, 5.0f}) {
        const Outline o = squircle_outline(16, 0.4f, 0.9f, r);
        ASSERT_EQ(o.size(), 68u);
        EXPECT_GT(signed_area(o), 0);
        for (const auto& e : o) {
            EXPECT_LE(std::fabs(e.p.x), 0.4f + 1e-6f);
            EXPECT_LE(std::fabs(e.p.y), 0.9f + 1e-6f);
            EXPECT_NEAR(length(e.n), 1, 1e-6f);
        }
        const float rr = std::fmin(1.2515f * r, 0.99f * 0.4f);
        EXPECT_NEAR(o[0].p.x, 0.4f, 1e-6f);
        EXPECT_NEAR(o[0].p.y, 0.9f - rr, 1e-6f);
    }
}

TEST(Outline, SquircleStepsAreEvenAlongTheCurve) {
    const Outline o = squircle_outline(12, 1, 1, 0.4f);
    std::vector<float> steps;
    for (int i = 0; i < 12; ++i) steps.push_back(length(o[i + 1].p - o[i].p));
    for (float s : steps) EXPECT_NEAR(s, steps[6], 0.01f * steps[6]);
    // Equal angle steps would not be: the ends of the arc move much slower.
    const Outline c = outline(12, 1, 1, 0.4f);
    EXPECT_NEAR(length(c[1].p - c[0].p), length(c[7].p - c[6].p), 1e-6f);
}

TEST(Outline, SquircleNormalsAreOutwardAndAlongTheCurve) {
    const Outline o = squircle_outline(24, 0.7f, 1, 0.3f);
    for (size_t i = 0; i < o.size(); ++i) {
        const Vec2 t = o[(i + 1) % o.size()].p - o[(i + o.size() - 1) % o.size()].p;
        // Perpendicular to the curve (within the discrete step) and pointing out.
        EXPECT_LT(std::fabs(dot(normalize_or_zero(t), o[i].n)), 0.15f) << i;
        EXPECT_LT(cross(t, o[i].n), 0) << i;  // outward: to the right of a counter-clockwise walk
    }
}

TEST(Outline, MovedAndInset) {
    const Outline o = outline(4, 1, 1, 0.5f);
    const Outline m = moved(o, {2, -1});
    const Outline in = inset(o, 0.1f);
    for (size_t i = 0; i < o.size(); ++i) {
        EXPECT_EQ(m[i].p, (o[i].p + Vec2{2, -1}));
        EXPECT_EQ(m[i].n, o[i].n);
        EXPECT_NEAR(length(in[i].p - o[i].p), 0.1f, 1e-6f);
    }
}

}  // namespace geometry_outline_test
