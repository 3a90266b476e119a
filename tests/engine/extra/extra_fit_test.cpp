#include <gtest/gtest.h>

#include "engine/extra/ExtraFit.h"

namespace extra_fit_test {

using namespace engine::extra;

TEST(ExtraFit, BuiltAspectIsAtLeastATenth) {
    EXPECT_EQ(built_aspect(0.0f), 0.1f);
    EXPECT_EQ(built_aspect(-3.0f), 0.1f);
    EXPECT_EQ(built_aspect(0.5f), 0.5f);
}

TEST(ExtraFit, CropFillsTheModelScreenCentred) {
    struct Case {
        Crop crop;
        float a, m;
        Crop want;
    };
    const Case cases[] = {
        // Wider than the model's screen: both sides cut equally.
        {{0, 0, 1, 1}, 2.0f, 0.5f, {0.375f, 0, 0.25f, 1}},
        {{0.2f, 0.1f, 0.6f, 0.8f}, 1.0f, 0.5f, {0.35f, 0.1f, 0.3f, 0.8f}},
        // Taller: top and bottom cut equally.
        {{0, 0, 1, 1}, 0.5f, 2.0f, {0, 0.375f, 1, 0.25f}},
        {{0, 0.2f, 1, 0.5f}, 0.5f, 1.0f, {0, 0.325f, 1, 0.25f}},
        // Same shape: unchanged.
        {{0.1f, 0.2f, 0.3f, 0.4f}, 0.75f, 0.75f, {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        const Crop got = fit_crop(c.crop, c.a, c.m);
        EXPECT_FLOAT_EQ(got.x, c.want.x) << c.a << " " << c.m;
        EXPECT_FLOAT_EQ(got.y, c.want.y) << c.a << " " << c.m;
        EXPECT_FLOAT_EQ(got.w, c.want.w) << c.a << " " << c.m;
        EXPECT_FLOAT_EQ(got.h, c.want.h) << c.a << " " << c.m;
    }
}

TEST(ExtraFit, VisibilityWindow) {
    struct Case {
        double start, end, t;
        bool live;
    };
    const Case cases[] = {
        {1.0, 3.0, 0.99995, true}, {1.0, 3.0, 0.9998, false}, {1.0, 3.0, 3.00005, true},
        {1.0, 3.0, 3.0002, false},
        // start = end: live for 0.01 s.
        {2.0, 2.0, 2.01, true},    {2.0, 2.0, 2.0102, false},
        // An end before the start counts as start + 0.01.
        {2.0, 1.0, 2.005, true},
    };
    for (const Case& c : cases) EXPECT_EQ(is_live(c.start, c.end, c.t), c.live) << c.start << " " << c.end << " " << c.t;
}

TEST(ExtraFit, WhichRecordingsShowWhere) {
    const Presence devices[] = {
        {false, 0, 10}, {true, 0, 10}, {false, 5, 10}, {false, 0, 10}, {true, 0, 10},
    };
    // Four picture slots for five devices; slot 3 is empty.
    const std::vector<bool> slots = {true, true, true, false};
    EXPECT_EQ(screen_video_at(devices, slots, 1.0), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(screen_video_at(devices, slots, 6.0), (std::vector<bool>{true, false, true, false, false}));
    // The last face cam has no slot; the first shows only in its bubble.
    EXPECT_EQ(face_cams_at(devices, slots, 1.0), (std::vector<size_t>{1}));
    EXPECT_TRUE(face_cams_at(devices, slots, 11.0).empty());
    EXPECT_TRUE(screen_video_at({}, slots, 1.0).empty());
    EXPECT_TRUE(face_cams_at({}, {}, 1.0).empty());
}

}  // namespace extra_fit_test
