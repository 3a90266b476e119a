#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/motion/Spring.h"
#include "engine/touch/TouchIndicators.h"

namespace touch_indicators_test {

using namespace engine::touch;

namespace {

TouchTrack tap(float t, float x = 0.5f, float y = 0.5f) { return TouchTrack{{{t, x, y}}}; }

TouchTrack line(float t0, float t1, float x0, float x1, int n = 11) {
    TouchTrack tr;
    for (int i = 0; i < n; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(n - 1);
        tr.points.push_back({t0 + (t1 - t0) * f, x0 + (x1 - x0) * f, 0.5f});
    }
    return tr;
}

const std::array<float, 4> kR{0.03f, 0, 0, 0};

}  // namespace

TEST(TouchTracks, StoringAndSampling) {
    const std::vector<TouchTrack> in = {tap(1), TouchTrack{}, tap(2), TouchTrack{}};
    const std::vector<TouchTrack> kept = tracks_with_points(in);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].begin(), 2.0f);

    const TouchTrack tr{{{1.0f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.5f}, {2.0f, 0.2f, 0.2f}, {3.0f, 0.4f, 0.4f}}};
    EXPECT_EQ(position_at(tr, 0.0), (std::array<float, 2>{0.0f, 0.0f}));
    EXPECT_EQ(position_at(tr, 1.5), (std::array<float, 2>{0.5f, 0.25f}));
    EXPECT_EQ(position_at(tr, 9.0), (std::array<float, 2>{0.4f, 0.4f}));
    EXPECT_EQ(position_at(tr, std::numeric_limits<double>::quiet_NaN()), (std::array<float, 2>{0.4f, 0.4f}));
    EXPECT_EQ(position_at(TouchTrack{}, 1.0), (std::array<float, 2>{0.0f, 0.0f}));
}

TEST(Ripples, ATapGrowsFadesAndRings) {
    const std::vector<TouchTrack> tracks = {tap(1.0f, 0.3f, 0.7f)};
    const RippleEntry down = ripple_uniforms(tracks, false, 1.0, kR).at(0);
    EXPECT_EQ(down.a, (std::array<float, 4>{0.3f, 0.7f, 0.03f * 0.55f, 0.0f}));
    EXPECT_EQ(down.b, (std::array<float, 4>{0.03f, 0.85f, 0.14f * 0.03f, 0.0f}));

    const RippleEntry lift = ripple_uniforms(tracks, false, 1.1, kR).at(0);
    const float sc = 0.55f + 0.45f * static_cast<float>(engine::motion::spring_hz(3.2, 0.55, 1.1 - 1.0));
    EXPECT_NEAR(lift.a[2], 1.06f * 0.03f * sc, 1e-6);
    EXPECT_NEAR(lift.a[3], 0.5f * (1.0f - 0.16f * 2.2f), 1e-5);
    EXPECT_NEAR(lift.b[1], 0.85f * (1.0f / 0.6f * 0.5f) * (1.0f / 0.6f * 0.5f), 1e-5);

    EXPECT_NEAR(ripple_uniforms(tracks, false, 1.25, kR).at(0).a[3], 0.0f, 1e-6);  // lifted off
    EXPECT_EQ(ripple_uniforms(tracks, false, 1.6, kR).at(0).b[1], 0.0f);           // ring done
    EXPECT_TRUE(ripple_uniforms(tracks, false, 1.61, kR).empty());                 // live until begin + 0.6
    EXPECT_EQ(ripple_uniforms(tracks, false, 0.96, kR).at(0).a[2], 0.0f);          // just before the touch
    EXPECT_TRUE(ripple_uniforms(tracks, false, 0.94, kR).empty());
}

TEST(Ripples, AtMostEightEarliestFirst) {
    std::vector<TouchTrack> tracks;
    for (int i = 8; i >= 0; --i) tracks.push_back(line(0.1f * i, 5.0f, 0.1f * i, 0.1f * i));
    const std::vector<RippleEntry> r = ripple_uniforms(tracks, false, 2.0, kR);
    ASSERT_EQ(r.size(), 8u);
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_FLOAT_EQ(r[i].a[0], 0.1f * i);
}

TEST(Ripples, PaintingOverWithoutRipples) {
    const std::vector<TouchTrack> tracks = {line(1.0f, 2.0f, 0.2f, 0.4f)};
    const std::array<float, 4> none{0, 0, 0, 0};
    EXPECT_TRUE(ripple_uniforms(tracks, false, 1.5, none).empty());
    const RippleEntry e = ripple_uniforms(tracks, true, 1.5, none).at(0);
    EXPECT_EQ(e.a, (std::array<float, 4>{0.3f, 0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(e.b, (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(ripple_uniforms(tracks, true, 0.98, none).at(0).b[3], 1.0f);
    EXPECT_EQ(ripple_uniforms(tracks, true, 0.96, none).at(0).b[3], 0.0f);
    EXPECT_EQ(ripple_uniforms(tracks, true, 2.1, none).at(0).b[3], 1.0f);
    EXPECT_EQ(ripple_uniforms(tracks, true, 2.15, none).at(0).b[3], 0.0f);
    const std::array<float, 4> nan{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
    EXPECT_TRUE(ripple_uniforms(tracks, false, 1.5, nan).empty());
}

TEST(Pointer, FollowsSmoothlyAndRests) {
    const TouchTrack moving = line(0.0f, 4.0f, 0.0f, 0.4f, 41);
    const auto p = pointer_uniform(moving, {}, 1.0, 0.05f);
    EXPECT_NEAR(p[0], 0.1f, 1e-6);
    EXPECT_EQ(p[2], 0.05f);
    EXPECT_EQ(p[3], 1.0f);
    EXPECT_EQ(pointer_uniform(moving, {}, 1.0, 0.0f), (std::array<float, 4>{}));
    EXPECT_EQ(pointer_uniform(moving, {}, 4.51, 0.05f), (std::array<float, 4>{}));
    EXPECT_EQ(pointer_uniform(moving, {}, -0.21, 0.05f), (std::array<float, 4>{}));
    EXPECT_NEAR(pointer_uniform(moving, {}, -0.1, 0.05f)[3], 0.5f, 1e-6);

    // A pointer that never moves fades between 1.5 s and 1.85 s after its start.
    const TouchTrack still = line(0.0f, 5.0f, 0.5f, 0.5f);
    EXPECT_EQ(pointer_uniform(still, {}, 1.5, 0.05f)[3], 1.0f);
    const float fading = (0.4285714f + 0.5714286f + 0.7142857f + 0.8571429f) / 4.0f;  // s = 1.7 .. 1.55
    EXPECT_NEAR(pointer_uniform(still, {}, 1.7, 0.05f)[3], fading, 1e-5);
    EXPECT_EQ(pointer_uniform(still, {}, 2.0, 0.05f)[3], 0.0f);
    // ... unless a click is live around the sampled times.
    const std::vector<TouchTrack> clicks = {tap(3.0f)};
    EXPECT_EQ(pointer_uniform(still, clicks, 2.6, 0.05f)[3], 1.0f);
    EXPECT_EQ(pointer_uniform(still, clicks, 2.5, 0.05f)[3], 0.75f);  // 2.35 is before the click's reach
    EXPECT_EQ(pointer_uniform(still, clicks, 3.8, 0.05f)[3], 1.0f);
    // Gone 0.5 s after the last point in any case.
    const std::vector<TouchTrack> late = {tap(5.3f)};
    EXPECT_NEAR(pointer_uniform(still, late, 5.35, 0.05f)[3], 0.5f, 1e-6);
}

TEST(TouchZoom, GroupsAndCentres) {
    EXPECT_EQ(zoom_at({}, 1.0, 0.0), TouchZoom{});

    // 0.5 s apart: one group; the centre glides from the first tap to the second.
    const std::vector<TouchTrack> near = {tap(1.0f, 0.2f, 0.2f), tap(1.5f, 0.8f, 0.6f)};
    const TouchZoom a = zoom_at(near, 1.2, 0.0);
    EXPECT_EQ(a.x, 0.2f);
    EXPECT_GT(a.amount, 0.0f);
    const TouchZoom b = zoom_at(near, 2.5, 0.0);
    const float f = static_cast<float>(engine::motion::spring_hz(1.0, 0.85, 2.5 - 1.2));
    EXPECT_FLOAT_EQ(b.x, 0.2f + (0.8f - 0.2f) * f);

    // 0.7 s apart: two groups; the zoom follows the stronger one.
    const std::vector<TouchTrack> far = {tap(1.0f, 0.2f, 0.2f), tap(1.7f, 0.8f, 0.6f)};
    EXPECT_EQ(zoom_at(far, 1.2, 0.0).x, 0.2f);
    const TouchZoom later = zoom_at(far, 2.6, 0.0);
    EXPECT_EQ(later.x, 0.8f);
    EXPECT_EQ(later.y, 0.6f);
    // A longer hold joins them again and keeps the zoom on.
    EXPECT_NE(zoom_at(far, 2.6, 1.0).x, 0.8f);
    EXPECT_GT(zoom_at(far, 3.0, 1.0).amount, zoom_at(far, 3.0, 0.0).amount);
    EXPECT_LE(zoom_at(near, 1.9, 0.0).amount, 1.0f);
    EXPECT_EQ(zoom_at(near, 0.0, 0.0).amount, 0.0f);
    EXPECT_EQ(zoom_at(near, 2.0, std::numeric_limits<double>::quiet_NaN()), zoom_at(near, 2.0, 0.0));
}

}  // namespace touch_indicators_test
