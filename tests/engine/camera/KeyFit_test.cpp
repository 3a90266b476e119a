#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/camera/CameraOffset.h"
#include "engine/camera/CurveTable.h"
#include "engine/camera/KeyFit.h"
#include "engine/motion/Preset.h"

namespace key_fit_test {

using namespace engine::camera;

namespace {

constexpr float kRad = std::numbers::pi_v<float> / 180.0f;

std::vector<RuviSample> ramp_yaw(int n, double seconds, float degrees) {
    std::vector<RuviSample> s;
    for (int i = 0; i < n; ++i) {
        RuviSample r;
        r.t = seconds * i / (n - 1);
        r.yaw = degrees * kRad * static_cast<float>(i) / static_cast<float>(n - 1);
        s.push_back(r);
    }
    return s;
}

// A preset's motion as the engine core bakes it: 60 samples a second.
std::vector<RuviSample> baked(engine::motion::Preset p, double seconds) {
    std::vector<RuviSample> s;
    for (int i = 0; i <= static_cast<int>(seconds * 60); ++i) {
        const double t = i / 60.0;
        const engine::motion::Ruvi r = engine::motion::ruvi_on(p, false, t, 1.0f, 0.5f);
        s.push_back({t, r.x, r.y, r.yaw, r.pitch, r.roll, 50.0f * std::exp(r.z * 0.5f)});
    }
    return s;
}

// Largest error of the move replayed at every sample, in the fit's units.
float replay_error(const CameraMove& mv, const std::vector<RuviSample>& samples) {
    float worst = 0.0f;
    for (const RuviSample& s : samples) {
        const CameraOffset o = offset_at(std::span(&mv, 1), s.t);
        const FitValues want = fit_values(s);
        const FitValues got = {o.yaw * 57.29578f, o.pitch * 57.29578f, o.roll * 57.29578f,
                               o.pan_x * 100.0f,  o.pan_y * 100.0f,
                               100.0f * std::log(std::fmax(o.lens, 0.001f))};
        for (std::size_t c = 0; c < 6; ++c) worst = std::fmax(worst, std::fabs(got[c] - want[c]));
    }
    return worst;
}

}  // namespace

TEST(CurveTable, InvertsEachCurve) {
    const CurveTable& t = CurveTable::TABLE();
    EXPECT_EQ(&t, &CurveTable::TABLE());
    for (const auto& curve : t.curves) {
        // Near u = 1 the cubic rounds to 1 in 64 bits, which ends the bisection early.
        EXPECT_NEAR(curve[0], 0.0f, 1e-8);
        EXPECT_NEAR(curve[64], 1.0f, 1e-5);
        for (std::size_t l = 1; l < curve.size(); ++l) EXPECT_GE(curve[l], curve[l - 1]);
    }
    // x1 = 3/8, x2 = 5/8 is nearly the identity: X(u) = u.
    EXPECT_NEAR(t.curves[9 * 3 + 5][32], 0.5f, 1e-6);
}

TEST(KeyFit, SmallAndStillSampleLists) {
    const std::vector<RuviSample> none;
    EXPECT_TRUE(fit_keys(none, 30).keys.empty());
    EXPECT_FALSE(fit_keys_curved(none, 30));

    const std::vector<RuviSample> one = {{1.5, 0.1f, 0.2f, 0.3f, 0.0f, 0.0f, 35.0f}};
    const CameraMove m1 = fit_keys_fewest(one, 30);
    ASSERT_EQ(m1.keys.size(), 1u);
    EXPECT_EQ(m1.keys[0].lens_mm, 35.0f);

    const std::vector<RuviSample> two = ramp_yaw(2, 1.0, 20.0f);
    EXPECT_EQ(fit_keys(two, 30).keys.size(), 2u);
    EXPECT_EQ(fit_keys_curved(two, 30)->keys.size(), 2u);
    EXPECT_EQ(fit_keys_fewest(two, 30).keys[0].ease.tag, EaseTag::Smooth);  // not strictly fewer

    std::vector<RuviSample> still(90, RuviSample{});
    for (std::size_t i = 0; i < still.size(); ++i) still[i].t = i / 60.0;
    const CameraMove s = fit_keys(still, 30);
    ASSERT_EQ(s.keys.size(), 2u);
    EXPECT_EQ(s.keys[1].t, still.back().t);
}

TEST(KeyFit, MoveShape) {
    const CameraMove m = fit_keys(ramp_yaw(20, 2.0, 45.0f), 30);
    EXPECT_EQ(m.kind, CameraMoveKind::Keyframes);
    EXPECT_TRUE(m.hold);
    EXPECT_EQ(m.amount, 0.5f);
    EXPECT_EQ(m.blend, 0.0);
    EXPECT_FALSE(m.blend_out);
    EXPECT_EQ(m.start, 0.0);
    EXPECT_EQ(m.end, 2.0);
    for (const CameraKey& k : m.keys) {
        EXPECT_EQ(k.mask, kMaskAll);
        EXPECT_EQ(k.zoom, 1.0f);
        EXPECT_EQ(k.focus, 0.0f);
        EXPECT_EQ(k.blur, 0.0f);
    }
}

TEST(KeyFit, StraightRampIsOneLinearStretch) {
    const std::vector<RuviSample> ramp = ramp_yaw(61, 1.0, 30.0f);
    const std::optional<CameraMove> curved = fit_keys_curved(ramp, 30);
    ASSERT_TRUE(curved);
    ASSERT_EQ(curved->keys.size(), 2u);
    // The table curve x1 = 3/8, x2 = 5/8 with y solved back onto the line.
    const Ease e = curved->keys[0].ease;
    EXPECT_EQ(e.tag, EaseTag::Custom);
    EXPECT_EQ(e.x1, 0.375f);
    EXPECT_EQ(e.x2, 0.625f);
    EXPECT_NEAR(e.y1, 0.375f, 1e-4);
    EXPECT_NEAR(e.y2, 0.625f, 1e-4);
    EXPECT_EQ(curved->keys[1].ease.tag, EaseTag::Smooth);
    EXPECT_GT(fit_keys(ramp, 30).keys.size(), 2u);
    EXPECT_EQ(fit_keys_fewest(ramp, 30), *curved);
}

TEST(KeyFit, StandstillStretchScoresTheLoop) {
    // Out and back: no net movement, so linear easing and the stray as error.
    std::vector<FitValues> v;
    std::vector<double> t;
    for (int i = 0; i <= 10; ++i) {
        v.push_back({static_cast<float>(i <= 5 ? i : 10 - i), 0, 0, 0, 0, 0});
        t.push_back(i / 10.0);
    }
    const StretchFit f = fit_stretch(v, t, 0, 10);
    EXPECT_EQ(f, (StretchFit{0.0f, 0.0f, 1.0f, 1.0f, 5.0f}));
    EXPECT_EQ(fit_stretch(v, t, 3, 4), StretchFit{});
}

TEST(KeyFit, GivesUpCurvesThatNeedTooManyKeys) {
    std::vector<RuviSample> zigzag;
    for (int i = 0; i < 120; ++i) {
        RuviSample r;
        r.t = i / 60.0;
        r.yaw = (i % 2 ? 6.0f : -6.0f) * kRad;
        zigzag.push_back(r);
    }
    EXPECT_FALSE(fit_keys_curved(zigzag, 30));
    const CameraMove m = fit_keys_fewest(zigzag, 30);
    EXPECT_EQ(m.keys.size(), 30u);
    EXPECT_EQ(m.keys[0].ease.tag, EaseTag::Smooth);
}

TEST(KeyFit, BakedPresetsReplayWithinTolerance) {
    for (int n = 0; n < engine::motion::kPresetCount; ++n) {
        const std::vector<RuviSample> s = baked(static_cast<engine::motion::Preset>(n), 4.0);
        const CameraMove smooth = fit_keys(s, 30);
        ASSERT_LT(smooth.keys.size(), 30u) << n;
        EXPECT_LT(replay_error(smooth, s), 1.0f) << n;
        const std::optional<CameraMove> curved = fit_keys_curved(s, 30);
        ASSERT_TRUE(curved) << n;
        EXPECT_LT(replay_error(*curved, s), 1.0f) << n;
        const CameraMove best = fit_keys_fewest(s, 30);
        EXPECT_EQ(best.keys.size(), std::min(smooth.keys.size(), curved->keys.size())) << n;
    }
}

TEST(KeyFit, NonFiniteSamplesEndTheFit) {
    std::vector<RuviSample> s = ramp_yaw(200, 3.0, 40.0f);
    for (std::size_t i = 50; i < 60; ++i) s[i].yaw = std::numeric_limits<float>::quiet_NaN();
    s[120].pan_x = std::numeric_limits<float>::infinity();
    EXPECT_LE(fit_keys(s, 30).keys.size(), 30u);
    EXPECT_LE(fit_keys_fewest(s, 30).keys.size(), 30u);
}

}  // namespace key_fit_test
