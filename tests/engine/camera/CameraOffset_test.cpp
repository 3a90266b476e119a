#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "engine/camera/CameraOffset.h"
#include "engine/camera/Easing.h"
#include "engine/camera/KeyPose.h"

namespace camera_offset_test {

using namespace engine::camera;

namespace {

CameraKey key(double t, float yaw, float zoom = 1.0f, Ease ease = {}) {
    CameraKey k;
    k.t = t;
    k.yaw = yaw;
    k.zoom = zoom;
    k.ease = ease;
    return k;
}

CameraMove keyframes(std::vector<CameraKey> keys, bool hold = false, double blend = 0.0) {
    CameraMove m;
    m.kind = CameraMoveKind::Keyframes;
    m.keys = std::move(keys);
    m.hold = hold;
    m.blend = blend;
    return m;
}

CameraMove span_move(CameraMoveKind kind, double start, double end, float amount = 1.0f) {
    CameraMove m;
    m.kind = kind;
    m.start = start;
    m.end = end;
    m.amount = amount;
    return m;
}

CameraMove area(double start, double end, float x, float y, float w, float h) {
    CameraMove m = span_move(CameraMoveKind::ZoomToArea, start, end);
    m.x = x;
    m.y = y;
    m.w = w;
    m.h = h;
    return m;
}

CameraOffset sample(const CameraMove& m, double t) { return offset_at(std::span(&m, 1), t); }

float weight(double x, double span) {
    return static_cast<float>(eased(Ease::of(EaseTag::EaseInOut), x, span));
}

}  // namespace

TEST(Easing, NamedCurvesAndEnds) {
    struct Case {
        EaseTag tag;
        double x, want;
    };
    const Case cases[] = {
        {EaseTag::Linear, 0.3, 0.3},
        {EaseTag::Ease, 0.5, 0.802403387867348},
        {EaseTag::EaseIn, 0.5, 0.31535681876342614},
        {EaseTag::EaseOut, 0.5, 0.6846431953068627},
        {EaseTag::EaseInOut, 0.5, 0.5000000192692369},
        {EaseTag::EaseInOut, 0.25, 0.12916193876137386},
        {EaseTag::Smooth, 0.7, 0.7},
        {EaseTag::EaseInOut, -3.0, 0.0},  // clamped
        {EaseTag::Linear, 2.0, 1.0},
        {EaseTag::Spring, 1.0, 1.0},
        {EaseTag::Spring, 0.0, 0.0},
        {EaseTag::Linear, std::numeric_limits<double>::quiet_NaN(), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(eased(Ease::of(c.tag), c.x, 1.0), c.want, 1e-15) << int(c.tag) << " at " << c.x;
    }
    // The spring overshoots before it is cut to 1 at the end.
    double peak = 0.0;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, eased(Ease::of(EaseTag::Spring), i / 100.0, 1.0));
    EXPECT_GT(peak, 1.05);
    EXPECT_NEAR(eased(Ease::custom(0.3f, 0.3f, 0.7f, 0.7f), 0.4, 1.0), 0.4, 1e-9);
}

TEST(CameraOffset, EmptyOrKeylessGivesRest) {
    const CameraOffset rest;
    EXPECT_EQ(offset_at({}, 3.0), rest);
    const std::vector<CameraMove> keyless = {keyframes({}), keyframes({}, true, 1.0)};
    EXPECT_EQ(offset_at(keyless, 0.0), rest);
    EXPECT_EQ(rest.dist, 1.0f);
    EXPECT_EQ(rest.lens, 1.0f);
    EXPECT_EQ(rest.has_area, 0u);
}

TEST(CameraOffset, BlendInAtHalfway) {
    CameraKey k = key(2.0, 0.4f, 3.0f);
    k.pitch = -0.2f;
    k.lens_mm = 100.0f;
    const CameraMove m = keyframes({k}, false, 0.5);
    const float w = weight(0.5, 0.5);
    EXPECT_FLOAT_EQ(w, 0.50000002f);
    const CameraOffset o = sample(m, 1.75);
    EXPECT_EQ(o.yaw, 0.4f * w);
    EXPECT_EQ(o.pitch, -0.2f * w);
    EXPECT_EQ(o.dist, 1.0f / std::pow(3.0f, w));
    EXPECT_EQ(o.lens, 50.0f * std::pow(100.0f / 50.0f, w) / 50.0f);
    EXPECT_EQ(sample(m, 1.4), CameraOffset{});  // before the blend starts
    EXPECT_EQ(sample(m, 2.0).yaw, 0.4f);        // at the key
}

TEST(CameraOffset, HoldKeepsLastPoseUntilTheNextMoveTakesOver) {
    const CameraMove held = keyframes({key(0.0, 0.1f), key(5.0, 0.3f)}, true);
    EXPECT_EQ(sample(held, 100.0).yaw, 0.3f);

    const std::vector<CameraMove> both = {held, keyframes({key(10.0, 0.5f)}, true, 1.0)};
    EXPECT_EQ(offset_at(both, 8.0).yaw, 0.3f);
    const float w = weight(0.5, 1.0);
    // The held pose fades out while the next one fades in with the same weight.
    EXPECT_FLOAT_EQ(offset_at(both, 9.5).yaw, 0.3f * (1.0f - w) + 0.5f * w);
    EXPECT_EQ(offset_at(both, 10.0).yaw, 0.5f);
    EXPECT_EQ(offset_at(both, 20.0).yaw, 0.5f);
}

TEST(CameraOffset, WithoutHoldTheLastPoseFadesOverBlend) {
    const CameraMove m = keyframes({key(1.0, 0.2f), key(2.0, 0.6f)}, false, 0.4);
    EXPECT_EQ(sample(m, 2.0).yaw, 0.6f);
    EXPECT_FLOAT_EQ(sample(m, 2.2).yaw, 0.6f * (1.0f - weight(0.5, 0.4)));
    EXPECT_EQ(sample(m, 2.4), CameraOffset{});

    CameraMove out = m;
    out.blend_out = 0.0;  // present blend-out wins over blend
    EXPECT_EQ(sample(out, 2.01), CameraOffset{});
    CameraMove none = m;
    none.blend = 0.0;
    EXPECT_EQ(sample(none, 2.0 + 1e-9), CameraOffset{});
    none.blend = -1.0;  // a negative blend counts as 0
    EXPECT_EQ(sample(none, 0.99), CameraOffset{});
}

TEST(CameraOffset, ShortSegmentsJumpAndSpringsAreCut) {
    const CameraMove close = keyframes({key(1.0, 0.1f), key(1.02, 0.5f)}, true);
    EXPECT_EQ(sample(close, 1.019).yaw, 0.1f);
    EXPECT_EQ(sample(close, 1.02).yaw, 0.5f);

    const CameraMove spring = keyframes({key(0.0, 0.0f, 1.0f, Ease::of(EaseTag::Spring)), key(0.3, 1.0f)}, true);
    EXPECT_NE(sample(spring, 0.2999).yaw, 1.0f);
    EXPECT_EQ(sample(spring, 0.3).yaw, 1.0f);
}

TEST(CameraOffset, PerChannelKeysLeaveOtherChannelsAtRest) {
    CameraKey z = key(1.0, 0.7f, 0.0f);
    z.mask = kMaskZoom;
    z.lens_mm = 10.0f;
    z.pan_x = 3.0f;
    const CameraMove m = keyframes({z}, true);
    const CameraOffset o = sample(m, 1.5);
    EXPECT_EQ(o.yaw, 0.0f);
    EXPECT_EQ(o.pan_x, 0.0f);
    EXPECT_EQ(o.lens, 1.0f);
    EXPECT_FLOAT_EQ(o.dist, 20.0f);  // zoom 0 counts as 0.05

    CameraKey l = key(1.0, 0.0f);
    l.lens_mm = 0.0f;
    EXPECT_FLOAT_EQ(sample(keyframes({l}, true), 1.0).lens, 1.0f / 50.0f);  // lens 0 counts as 1 mm

    // Channels interpolate among their own keys only.
    CameraKey a = key(0.0, 0.0f), b = key(2.0, 1.0f), p = key(1.0, 0.0f);
    a.mask = b.mask = kMaskYaw;
    p.mask = kMaskPitch;
    p.pitch = 0.5f;
    const CameraOffset mid = sample(keyframes({a, p, b}, true), 1.0);
    EXPECT_FLOAT_EQ(mid.yaw, 0.5f);
    EXPECT_EQ(mid.pitch, 0.5f);
}

TEST(CameraOffset, SmoothKeysStayFlatAtPlateaus) {
    const Ease smooth = Ease::of(EaseTag::Smooth);
    const CameraMove m = keyframes({key(0, 0.0f, 1, smooth), key(1, 1.0f, 1, smooth), key(2, 1.0f, 1, smooth),
                                    key(3, 2.0f, 1, smooth)},
                                   true);
    for (double t = 1.0; t <= 2.0; t += 0.05) EXPECT_EQ(sample(m, t).yaw, 1.0f) << t;
    for (double t = 0.0; t < 1.0; t += 0.05) EXPECT_LE(sample(m, t).yaw, 1.0f) << t;
    EXPECT_FLOAT_EQ(sample(m, 0.5).yaw, 0.5f);
    const CameraKey between = smooth_between(m.keys, 0, 0.5);
    EXPECT_EQ(between.t, 0.0);
    EXPECT_EQ(between.mask, kMaskAll);
    EXPECT_FLOAT_EQ(between.yaw, 0.5f);
}

TEST(CameraOffset, ZoomToAreaChains) {
    // 0.5 s apart: one chain gliding from the first rectangle to the second
    // over the 0.6 s centred in the gap.
    const std::vector<CameraMove> near = {area(0, 2, 0.1f, 0.1f, 0.2f, 0.2f), area(2.5, 5, 0.6f, 0.6f, 0.3f, 0.3f)};
    const auto at = [&](double t) { return *chained_area(near, t); };
    EXPECT_EQ(at(1.95).x, 0.1f);
    EXPECT_EQ(at(2.55).x, 0.6f);
    EXPECT_FLOAT_EQ(at(2.25).x, 0.35f);
    EXPECT_FLOAT_EQ(at(2.25).w, 0.25f);
    const CameraOffset o = offset_at(near, 3.0);
    EXPECT_EQ(o.has_area, 1u);
    EXPECT_EQ(o.dist, 1.0f);  // the area does not move the camera by itself

    // 1.5 s apart: two chains; the one with the larger weight frames.
    const std::vector<CameraMove> far = {area(0, 2, 0.1f, 0.1f, 0.2f, 0.2f), area(3.5, 6, 0.6f, 0.6f, 0.3f, 0.3f)};
    EXPECT_EQ(chained_area(far, 1.5)->x, 0.1f);
    EXPECT_EQ(chained_area(far, 4.5)->x, 0.6f);
    EXPECT_FALSE(chained_area(far, -0.5));
    EXPECT_FALSE(chained_area(far, 7.6));
    // Order comes from the start times, not the list.
    const std::vector<CameraMove> reversed = {near[1], near[0]};
    EXPECT_EQ(*chained_area(reversed, 2.25), at(2.25));
}

// A zoom drawn over a custom move (or a push in) frames the area drawn: the
// move's turn, pan and zoom give way while the area holds, and come back after.
TEST(CameraOffset, AnAreaFramesWhateverMoveIsUnderIt) {
    CameraKey k0 = key(0, 0.3f, 2.0f), k1 = key(10, 0.3f, 2.0f);
    k0.pan_x = k1.pan_x = 0.2f;
    k0.pan_y = k1.pan_y = -0.15f;
    k0.lens_mm = k1.lens_mm = 85.0f;
    const std::vector<CameraMove> moves = {keyframes({k0, k1}, true), span_move(CameraMoveKind::PushIn, 0, 10),
                                           area(4.0, 5.8, 0.06f, 0.774f, 0.924f, 0.213f)};
    const CameraOffset before = offset_at(moves, 2.0);
    EXPECT_EQ(before.has_area, 0u);
    EXPECT_FLOAT_EQ(before.yaw, 0.3f);
    EXPECT_FLOAT_EQ(before.pan_x, 0.2f);
    EXPECT_LT(before.dist, 0.5f);
    const std::span<const CameraMove> under(moves.data(), 2);
    for (double t : {4.3, 4.8, 5.0, 5.4}) {
        const CameraOffset o = offset_at(moves, t), full = offset_at(under, t);
        ASSERT_EQ(o.has_area, 1u) << t;
        EXPECT_GT(o.area_weight, 0.3f) << t;
        const float rest = 1.0f - o.area_weight;
        EXPECT_NEAR(o.yaw, full.yaw * rest, 1e-5) << t;
        EXPECT_NEAR(o.pan_x, 0.2f * rest, 1e-5) << t;
        EXPECT_NEAR(o.pan_y, -0.15f * rest, 1e-5) << t;
        EXPECT_NEAR(o.dist, 1.0f + (full.dist - 1.0f) * rest, 1e-5) << t;
        EXPECT_NEAR(o.lens, 1.0f + (full.lens - 1.0f) * rest, 1e-5) << t;
    }
    // At its height the area alone frames.
    const CameraOffset held = offset_at(moves, 5.0);
    EXPECT_GT(held.area_weight, 0.85f);
    EXPECT_NEAR(held.pan_x, 0.0f, 0.03f);
    EXPECT_NEAR(held.dist, 1.0f, 0.12f);
    const CameraOffset after = offset_at(moves, 8.0);
    EXPECT_EQ(after.has_area, 0u);
    EXPECT_FLOAT_EQ(after.pan_x, 0.2f);
}

TEST(CameraOffset, ProceduralMoves) {
    EXPECT_EQ(sample(span_move(CameraMoveKind::PushIn, 0, 10), 5.0).dist, 0.5f);
    EXPECT_FLOAT_EQ(sample(span_move(CameraMoveKind::PullBack, 0, 10, 0.0f), 5.0).dist, 1.1f);
    EXPECT_EQ(sample(span_move(CameraMoveKind::PushIn, 3, 3), 3.5), CameraOffset{});
    // Orbit swings from one side to the other; the amount is clamped.
    const CameraMove orbit = span_move(CameraMoveKind::Orbit, 0, 10, 7.0f);
    EXPECT_NEAR(sample(orbit, 5.0).yaw, 0.0f, 1e-6);
    EXPECT_LT(sample(orbit, 3.0).yaw, 0.0f);
    EXPECT_GT(sample(orbit, 8.0).yaw, 0.0f);
    EXPECT_GT(sample(orbit, 8.0).yaw, -sample(orbit, 2.0).yaw - 0.5f);
    EXPECT_LE(std::fabs(sample(orbit, 8.0).yaw), 0.62f);
    const CameraOffset sweep = sample(span_move(CameraMoveKind::Sweep, 0, 10, 1.0f), 5.0);
    EXPECT_FLOAT_EQ(sweep.dist, 0.8f);
    EXPECT_NEAR(sweep.pitch, 0.0f, 1e-6);
    EXPECT_EQ(sample(orbit, 11.6), CameraOffset{});
}

TEST(CameraOffset, NonFiniteInputsNeverBreakIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<CameraMove> moves = {keyframes({key(0, 0.2f), key(1, 0.4f)}, true, nan),
                                           span_move(CameraMoveKind::PushIn, nan, 10),
                                           area(0, inf, 0, 0, 1, 1)};
    EXPECT_EQ(offset_at(moves, nan), CameraOffset{});
    // The area framing from 0 on takes the turn over as it does any move's.
    const CameraOffset half = offset_at(moves, 0.5);
    EXPECT_FLOAT_EQ(half.yaw, 0.3f * (1.0f - half.area_weight));
    EXPECT_EQ(offset_at(moves, -inf).yaw, 0.0f);
    CameraKey bad = key(nan, 0.1f);
    bad.zoom = std::numeric_limits<float>::quiet_NaN();
    const CameraOffset o = sample(keyframes({key(0, 0.0f), bad, key(2, 0.0f)}, true), 1.5);
    EXPECT_TRUE(std::isfinite(o.dist));
}

}  // namespace camera_offset_test
