// Extra devices drawn beside the primary device, where the point queries
// place them, and face cams in front of everything.
#include "stage_fixture.h"

namespace extra_devices_gpu_test {

using namespace stage_test;

namespace {

class ExtraGpu : public SceneGpu {
protected:
    void SetUp() override {
        SceneGpu::SetUp();
        kW = 128;
        kH = 64;
    }

    static ExtraDeviceConfig beside(float x) {
        ExtraDeviceConfig c;
        c.screen_aspect = 0.5f;
        c.start = 0;
        c.end = 100;
        c.pos_x = x;
        c.scale = 0.6f;
        c.preset = motion::Preset::Static;
        return c;
    }

    // The colour at the centre of extra device i's recording, where the frame shows it.
    Rgb8 device_centre(const Engine& e, const Shot& shot, size_t i, double t) {
        const auto p = e.extra_frame_point(i, t, 0.5f, 0.5f);
        EXPECT_TRUE(p) << i;
        return p ? shot.at_fraction((*p)[0], (*p)[1]) : Rgb8{};
    }
};

}  // namespace

TEST_F(ExtraGpu, DevicesShowTheirRecordingsOnTheirOwnSides) {
    auto e = make(config());
    ASSERT_TRUE(e);
    e->set_extra_devices({beside(-0.7f), beside(0.7f)});
    const Texture red = solid(255, 0, 0), green = solid(0, 255, 0), blue = solid(0, 0, 255);
    const Shot shot = draw(*e, 1, red, std::nullopt, {green, blue});

    const auto left = e->extra_frame_point(0, 1, 0.5f, 0.5f), right = e->extra_frame_point(1, 1, 0.5f, 0.5f);
    ASSERT_TRUE(left && right);
    EXPECT_LT((*left)[0], 0.4f);
    EXPECT_GT((*right)[0], 0.6f);
    EXPECT_TRUE(mostly_green(device_centre(*e, shot, 0, 1)));
    EXPECT_TRUE(mostly_blue(device_centre(*e, shot, 1, 1)));
    EXPECT_TRUE(mostly_red(shot.at_fraction(0.5f, 0.5f)));

    // The screen point under the frame point comes back.
    const auto back = e->extra_screen_point(1, 1, (*right)[0], (*right)[1]);
    ASSERT_TRUE(back);
    EXPECT_NEAR((*back)[0], 0.5f, 1e-3);
    EXPECT_NEAR((*back)[1], 0.5f, 1e-3);
}

TEST_F(ExtraGpu, DevicesWithoutAPictureOrOutsideTheirTimeAreHidden) {
    auto e = make(config());
    ASSERT_TRUE(e);
    ExtraDeviceConfig late = beside(-0.7f);
    late.start = 5;
    e->set_extra_devices({late, beside(0.7f)});
    const Texture red = solid(255, 0, 0), blue = solid(0, 0, 255);
    const Shot alone = draw(*e, 1, red, std::nullopt, {});
    const Shot no_view = draw(*e, 1, red, std::nullopt, {blue, std::nullopt});
    EXPECT_EQ(alone.differing(no_view), 0u);
    EXPECT_FALSE(e->extra_frame_point(0, 1, 0.5f, 0.5f));  // not shown before its start
    EXPECT_FALSE(e->extra_frame_point(2, 1, 0.5f, 0.5f));  // no such device

    const Shot shown = draw(*e, 1, red, std::nullopt, {blue, blue});
    EXPECT_TRUE(mostly_blue(device_centre(*e, shown, 1, 1)));
    EXPECT_GT(alone.differing(shown), 20u);
}

TEST_F(ExtraGpu, FaceCamIsABubbleInFront) {
    auto e = make(config());
    ASSERT_TRUE(e);
    ExtraDeviceConfig cam = beside(0);
    cam.face_cam = FaceCamLayout{0.8f, 0.3f, 0.4f, false, {1, 1, 1}, 0.1f};
    e->set_extra_devices({cam});
    const Texture red = solid(255, 0, 0), yellow = solid(255, 255, 0);
    const Shot shot = draw(*e, 1, red, std::nullopt, {yellow});
    EXPECT_TRUE(e->last_frame().front);
    EXPECT_FALSE(e->extra_frame_point(0, 1, 0.5f, 0.5f));

    const Rgb8 middle = shot.at_fraction(0.8f, 0.3f);
    EXPECT_GT(middle.r, 200);
    EXPECT_GT(middle.g, 200);
    EXPECT_LT(middle.b, 80);
    // The ring: white just inside the edge (radius 0.2 frame heights, ring 0.02 wide).
    const Rgb8 ring = shot.at_fraction(0.8f, 0.3f - 0.19f);
    EXPECT_GT(ring.b, 150);
    // Outside the bubble the primary device and background are untouched.
    EXPECT_TRUE(mostly_red(shot.at_fraction(0.5f, 0.5f)));
    const Shot before = draw(*e, 1, red, std::nullopt, {});
    EXPECT_FALSE(e->last_frame().front);
    EXPECT_EQ(before.at_fraction(0.2f, 0.8f).r, shot.at_fraction(0.2f, 0.8f).r);
}

}  // namespace extra_devices_gpu_test
