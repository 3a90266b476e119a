#include "engine/scene/Framing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/scene/DeviceDims.h"

namespace engine::framing_test {
namespace {

constexpr float kWide = 16.0f / 9.0f;

struct Framed {
    Style style;
    mesh::PhoneDims dims;
};

Framed phone(float scale = 1.0f, float aspect = 0.46f) {
    Framed f;
    f.style.device_scale = scale;
    f.dims = style_dims(f.style, aspect);
    return f;
}

RestFraming still(const Framed& f, float aspect) { return rest_framing(f.style, f.dims, motion::Preset::Static, aspect); }

TEST(RestFraming, PhoneAtRestFitsHeightOrWidth) {
    const Framed f = phone();
    for (float aspect : {kWide, 9.0f / 16.0f, 0.3f}) {
        SCOPED_TRACE(aspect);
        const RestFraming r = still(f, aspect);
        const float by_height = f.dims.half_h / 1.0f / TAN15;
        const float by_width = f.dims.half_w / 0.8f / (aspect * TAN15);
        EXPECT_FLOAT_EQ(r.distance, std::fmax(by_height, by_width));
        EXPECT_FLOAT_EQ(r.offset, -f.dims.centre_y);
    }
}

TEST(RestFraming, AnyReflectionMakesRoomBelow) {
    Framed f = phone();
    f.style.reflection = 0.01f;
    const RestFraming r = still(f, kWide);
    EXPECT_FLOAT_EQ(r.distance, f.dims.half_h / (0.8f * 1.0f) / TAN15);
    EXPECT_FLOAT_EQ(r.offset, 0.3f * f.dims.half_h - f.dims.centre_y);
}

TEST(RestFraming, ScaleIsClamped) {
    Framed f = phone(10.0f);
    const RestFraming big = still(f, kWide);
    f.style.device_scale = 2.2f;
    EXPECT_EQ(big, still(f, kWide));
    f.style.device_scale = NAN;
    const RestFraming none = still(f, kWide);
    f.style.device_scale = 0.3f;
    EXPECT_EQ(none, still(f, kWide));
}

TEST(RestFraming, OnItsSideSwapsTheExtents) {
    // A desktop display: wider than high, its outline's middle below the screen's.
    Framed f;
    f.style.device_size = DeviceSize::monitor;
    f.style.device_scale = 1;
    f.dims = style_dims(f.style, 16.0f / 9.0f);
    ASSERT_NE(f.dims.centre_y, 0.0f);
    const float aspect = 1.0f;
    const float upright = std::fmax(f.dims.half_h / TAN15, f.dims.half_w / 0.8f / (aspect * TAN15));
    const float sideways = std::fmax(f.dims.half_w / TAN15, f.dims.half_h / 0.8f / (aspect * TAN15));
    struct Case {
        float roll;
        bool side;
    };
    for (Case c : {Case{0, false}, Case{44, false}, Case{45, true}, Case{90, true}, Case{-45, true}, Case{135, false},
                   Case{180, false}, Case{270, true}, Case{NAN, false}}) {
        SCOPED_TRACE(c.roll);
        f.style.device_roll_deg = c.roll;
        EXPECT_EQ(on_its_side(f.style), c.side);
        if (std::isnan(c.roll)) continue;
        const RestFraming r = still(f, aspect);
        EXPECT_FLOAT_EQ(r.distance, c.side ? sideways : upright);
        EXPECT_FLOAT_EQ(r.offset, c.side ? 0.0f : -f.dims.centre_y);
    }
}

TEST(RestFraming, LaptopFramesLidAndBase) {
    Framed f;
    f.style.device_size = DeviceSize::laptop;
    f.style.device_scale = 1;
    f.dims = style_dims(f.style, 1.6f);
    ASSERT_TRUE(f.dims.laptop);
    const mesh::LaptopBase b = *f.dims.laptop;
    const float yb = b.hinge_y - b.depth * std::sin(b.lean) - b.thickness * std::cos(b.lean);
    const float J = (b.hinge_z + b.depth * std::cos(b.lean) - b.thickness * std::sin(b.lean)) / 1.7f;
    const float d = (J + (f.dims.half_h - yb) / (0.88f * TAN15)) / 2.0f;
    const float D = std::fmax(d, f.dims.half_w / 0.8f / (kWide * TAN15));
    const RestFraming r = still(f, kWide);
    EXPECT_FLOAT_EQ(r.distance, D);
    EXPECT_FLOAT_EQ(r.offset, -(f.dims.half_h * (D - J) + yb * D) / (2 * D - J));
}

TEST(MotionHeadroom, BacksOffAtMostTwelvePercent) {
    struct Case {
        motion::Preset preset;
        float scale;
        float g_lo, g_hi;
    };
    const Case cases[] = {
        {motion::Preset::Static, 1.0f, 1.0f, 1.0f},       // no motion, no head-room
        {motion::Preset::Float, 0.78f, 1.0f, 1.0f},       // the drift stays inside the margin
        {motion::Preset::Float, 0.9f, 1.01f, 1.11f},      // the drift needs some room
        {motion::Preset::OrbitLow, 0.9f, 1.12f, 1.12f},   // it would need more: held at 1.12
        {motion::Preset::OrbitLow, 1.5f, 1.0f, 1.0f},     // already past the margin at rest
        {motion::Preset::PushTop, 0.95f, 1.0f, 1.0f},     // pushes towards the camera on average
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        SCOPED_TRACE(c.scale);
        const Framed f = phone(c.scale);
        const RestFraming base = still(f, kWide);
        const float g = motion_headroom(f.style, f.dims, c.preset, base);
        EXPECT_GE(g, c.g_lo);
        EXPECT_LE(g, c.g_hi);
        const RestFraming moved = rest_framing(f.style, f.dims, c.preset, kWide);
        EXPECT_FLOAT_EQ(moved.distance, base.distance * g);
        EXPECT_FLOAT_EQ(moved.offset, base.offset);
    }
}

TEST(MotionHeadroom, WatchBandIsFramedToo) {
    Framed f;
    f.style.device_size = DeviceSize::watch;
    f.style.device_scale = 0.7f;
    f.dims = style_dims(f.style, 0.8f);
    mesh::PhoneDims case_only = f.dims;
    case_only.flat = true;  // the same case, without its band
    const RestFraming base = still(f, kWide);
    const float with_band = motion_headroom(f.style, f.dims, motion::Preset::OrbitHigh, base);
    const float without = motion_headroom(f.style, case_only, motion::Preset::OrbitHigh, base);
    EXPECT_GT(with_band, without);
    EXPECT_LE(with_band, 1.12f);
}

TEST(RotationAt, QuarterTurnSwitchesHalfway) {
    const std::vector<RotationMarker> turn = {{1.0, 1.0, 90.0f, true}};
    const std::vector<RotationMarker> plain = {{1.0, 1.0, 90.0f, false}};
    struct Case {
        double t;
        uint8_t q_content;
    };
    for (Case c : {Case{0.5, 0}, Case{1.0, 0}, Case{1.49, 0}, Case{1.5, 3}, Case{1.9, 3}, Case{2.0, 3}, Case{9, 3}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(rotation_at(turn, c.t).quarter_turns, c.q_content);
        EXPECT_EQ(rotation_at(plain, c.t).quarter_turns, 0);
        EXPECT_EQ(rotation_at(turn, c.t).angle, rotation_at(plain, c.t).angle);
    }
    EXPECT_EQ(rotation_at(turn, 1.0).angle, 0.0f);
    EXPECT_EQ(rotation_at(turn, 2.0).angle, 90.0f * DEG);
    EXPECT_EQ(rotation_at({}, 5.0), ContentTurn{});
}

TEST(RotationAt, SpringOvershootsSlightlyAndLands) {
    const std::vector<RotationMarker> m = {{0.0, 1.0, 90.0f, false}};
    float peak = 0;
    for (int i = 1; i < 1000; ++i) peak = std::fmax(peak, rotation_at(m, i / 1000.0).angle);
    EXPECT_NEAR(peak / (90.0f * DEG), 1.0034, 0.0003);
    EXPECT_NEAR(rotation_at(m, 0.75).angle / (90.0f * DEG), 1.0034, 0.0005);
    EXPECT_NEAR(rotation_at(m, 0.999999).angle, 90.0f * DEG, 1e-5f);
}

TEST(RotationAt, ChainsMarkersInTimeOrderKeepingTies) {
    const std::vector<RotationMarker> later_first = {{3.0, 0.5, 180.0f, true}, {1.0, 0.5, 90.0f, true}};
    EXPECT_EQ(rotation_at(later_first, 2.0).angle, 90.0f * DEG);
    EXPECT_EQ(rotation_at(later_first, 2.0).quarter_turns, 3);
    EXPECT_EQ(rotation_at(later_first, 4.0).quarter_turns, 2);
    // Equal times: list order decides which one ends on top.
    const std::vector<RotationMarker> tie = {{1.0, 0.5, 90.0f, true}, {1.0, 0.5, -90.0f, true}};
    EXPECT_EQ(rotation_at(tie, 2.0).angle, -90.0f * DEG);
    EXPECT_EQ(rotation_at(tie, 2.0).quarter_turns, 1);
    // The second marker of a pair springs from where the first one ended.
    const std::vector<RotationMarker> pair = {{0.0, 0.2, 90.0f, false}, {1.0, 1.0, 180.0f, false}};
    EXPECT_NEAR(rotation_at(pair, 1.0001).angle, 90.0f * DEG, 1e-3f);
}

TEST(RotationAt, OddValuesStayInRange) {
    // A marker whose time is not a number has no place on the timeline.
    const std::vector<RotationMarker> nan_time = {{NAN, 1.0, 90.0f, true}};
    EXPECT_EQ(rotation_at(nan_time, 5.0), ContentTurn{});
    // A duration that is not a number reads as the shortest, 0.05 s.
    const std::vector<RotationMarker> nan_duration = {{1.0, NAN, 90.0f, true}};
    EXPECT_EQ(rotation_at(nan_duration, 1.05).angle, 90.0f * DEG);
    for (float angle : {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, -270.0f}) {
        SCOPED_TRACE(angle);
        const std::vector<RotationMarker> m = {{0.0, 1.0, angle, true}};
        EXPECT_LE(rotation_at(m, 0.7).quarter_turns, 3);
        EXPECT_LE(rotation_at(m, 2.0).quarter_turns, 3);
    }
    const std::vector<RotationMarker> back = {{0.0, 1.0, -270.0f, true}};
    EXPECT_EQ(rotation_at(back, 2.0).quarter_turns, 3);
}

}  // namespace
}  // namespace engine::framing_test
