#include "engine/scene/DeviceDims.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Framing.h"

namespace engine::device_dims_test {
namespace {

Style screen_only(float corner) {
    Style s;
    s.screen_only = true;
    s.screen_corner = corner;
    return s;
}

TEST(StyleDims, ScreenOnlyDisplay) {
    struct Case {
        float aspect, corner;
        float half_w, corner_r;
    };
    const Case cases[] = {
        {0.01f, 0.02f, 0.05f, 0.02f * 2 * 0.05f},  // aspect held at 0.05
        {0.5f, 0.7f, 0.5f, 0.5f},                  // corner min(0.5, 0.5) x 2 x 0.5
        {0.5f, 0.0f, 0.5f, 0.002f},                // the smallest corner
        {2.0f, 0.25f, 2.0f, 0.5f},                 // the aspect counts up to 1 in the corner
        {NAN, NAN, 0.05f, 0.002f},                 // numbers that are not take their floors
        {INFINITY, 0.25f, 20.0f, 0.5f},            // and an endless aspect its ceiling
        {1e30f, 0.25f, 20.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        const mesh::PhoneDims d = style_dims(screen_only(c.corner), c.aspect);
        EXPECT_FLOAT_EQ(d.half_w, c.half_w);
        EXPECT_FLOAT_EQ(d.half_h, 1);
        EXPECT_FLOAT_EQ(d.corner_r, c.corner_r);
        EXPECT_FLOAT_EQ(d.edge_r, std::fmin(c.corner_r, 0.0015f));
        EXPECT_FLOAT_EQ(d.screen_half_w, c.half_w);
        EXPECT_FLOAT_EQ(d.screen_half_h, 1);
        EXPECT_FLOAT_EQ(d.half_depth, 0.004f);
        EXPECT_FLOAT_EQ(d.screen_z, 0.0048f);
        EXPECT_FLOAT_EQ(d.scale, 1);
        EXPECT_TRUE(d.flat);
        EXPECT_EQ(d.size, DeviceSize::pro);
        EXPECT_FALSE(d.laptop);
    }
}

TEST(StyleDims, EveryOtherBodyComesFromTheGeometry) {
    for (DeviceSize size : {DeviceSize::pro, DeviceSize::galaxy, DeviceSize::laptop, DeviceSize::watchUltra,
                            DeviceSize::monitorXdr}) {
        for (bool flat : {false, true}) {
            Style s;
            s.device_size = size;
            s.flat = flat;
            s.corner_radius = 0.4f;
            EXPECT_EQ(style_dims(s, 0.46f), mesh::PhoneDims::for_device(flat, size, 0.46f, 0.05f + 0.2f * 0.4f));
        }
    }
}

TEST(StyleDims, FoldableFollowsItsRestingPoseOnly) {
    Style s;
    s.device_size = DeviceSize::duo;
    const mesh::PhoneDims open = style_dims(s, 0.46f);
    EXPECT_FLOAT_EQ(open.screen_half_w, 1.3463497f);
    EXPECT_FLOAT_EQ(open.screen_half_h, 0.94906622f);
    EXPECT_FLOAT_EQ(open.corner_r, 0.17826825f);
    EXPECT_FLOAT_EQ(open.screen_z, open.half_depth + 0.001f);
    EXPECT_EQ(open.size, DeviceSize::duo);
    // The recording's aspect plays no part.
    EXPECT_EQ(style_dims(s, 2.0f), open);
    s.duo_fold_deg = 0;
    s.foldcast = duo::Foldcast::closed;
    const mesh::PhoneDims closed = style_dims(s, 0.46f);
    EXPECT_EQ(closed, mesh::PhoneDims::for_duo(duo::state_at(duo::Foldcast::closed, {}, 0, 0), false));
    EXPECT_FLOAT_EQ(closed.screen_half_w, 1.3463497f);
    EXPECT_FLOAT_EQ(closed.screen_half_h, 0.94906622f);
    EXPECT_GE(closed.half_w, 0.45f);
    EXPECT_GE(closed.half_depth, 0.044142611f);
}

TEST(FramingDims, FoldableKeepsItsWidestPoseWhileFolding) {
    Style s;
    s.device_size = DeviceSize::duo;
    s.foldcast = duo::Foldcast::open;
    s.duo_fold_deg = 180;
    const std::vector<duo::FoldMarker> markers = {{1.0, 0.5, 0.0f, duo::Foldcast::closed, false},
                                                  {3.0, 0.5, 90.0f, duo::Foldcast::tent, false}};
    const mesh::PhoneDims own = style_dims(s, 0.46f);
    const mesh::PhoneDims framed = framing_dims(s, 0.46f, markers);
    mesh::Vec3 widest = duo::state_at(s.foldcast, {}, 180, 0).half;
    for (const auto& m : markers) {
        const mesh::Vec3 h = duo::state_at(m.ruvi, {}, m.foldDeg, 0).half;
        widest = {std::fmax(widest.x, h.x), std::fmax(widest.y, h.y), std::fmax(widest.z, h.z)};
    }
    duo::FoldState box;
    box.half = widest;
    const mesh::PhoneDims expected = mesh::PhoneDims::for_duo(box, false);
    EXPECT_FLOAT_EQ(framed.half_w, expected.half_w);
    EXPECT_FLOAT_EQ(framed.half_h, expected.half_h);
    EXPECT_FLOAT_EQ(framed.half_depth, expected.half_depth);
    EXPECT_GT(framed.half_depth, own.half_depth);  // the closed phone is thicker
    EXPECT_FLOAT_EQ(framed.screen_z, own.screen_z);  // but the screen stays where it rests
    // Without markers it is the look's own record; a phone ignores markers.
    EXPECT_EQ(framing_dims(s, 0.46f, {}), own);
    Style phone;
    EXPECT_EQ(framing_dims(phone, 0.46f, markers), style_dims(phone, 0.46f));
}

}  // namespace
}  // namespace engine::device_dims_test
