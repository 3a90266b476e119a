// Photographic scene frames: the recording composited into the screen of a
// pre-rendered room through its matte.
#include "stage_fixture.h"

namespace plate_frame_gpu_test {

using namespace stage_test;

namespace {

class PlateFrameGpu : public SceneGpu {
protected:
    // A grey room whose matte (green) covers x 0.25..0.75, y 0.25..0.75.
    void SetUp() override {
        SceneGpu::SetUp();
        room_ = solid(100, 100, 100, 32, 32);
        matte_ = painted(32, 32, [](uint32_t x, uint32_t y) {
            const bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
            return std::array<uint8_t, 4>{0, uint8_t(inside ? 255 : 0), 0, 255};
        });
    }

    plate::PlateScreen screen(const Texture& recording) {
        plate::PlateScreen s;
        s.corners = {0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f};
        s.recording = recording.create_view();
        s.aspect = 1;
        return s;
    }

    Shot frame(Engine& e, plate::PlateScene scene) {
        scene.plate = room_->create_view();
        scene.matte = matte_->create_view();
        Texture out = output();
        EXPECT_TRUE(e.render_plate(scene, out.create_view(), 0.5).ok());
        EXPECT_TRUE(e.wait().ok());
        return read(out);
    }

    static bool grey(Rgb8 c) { return std::abs(c.r - 100) < 12 && std::abs(c.g - 100) < 12 && std::abs(c.b - 100) < 12; }

    std::optional<Texture> room_, matte_;
};

}  // namespace

TEST_F(PlateFrameGpu, RecordingShowsOnlyInsideItsMatte) {
    auto e = make(config());
    ASSERT_TRUE(e);
    const Texture red = solid(255, 0, 0, 16, 16);
    plate::PlateScene scene;
    scene.screens = {screen(red)};
    const Shot shot = frame(*e, scene);
    EXPECT_TRUE(mostly_red(shot.at_fraction(0.5f, 0.5f)));
    EXPECT_TRUE(mostly_red(shot.at_fraction(0.3f, 0.7f)));
    for (auto [x, y] : {std::pair{0.1f, 0.1f}, {0.9f, 0.5f}, {0.5f, 0.9f}, {0.15f, 0.5f}}) {
        EXPECT_TRUE(grey(shot.at_fraction(x, y))) << x << ", " << y;
    }
    EXPECT_EQ(e->last_frame().sub_frames, 1u);
    EXPECT_FALSE(e->last_frame().lens_blur);
}

TEST_F(PlateFrameGpu, DarkScreensAndDegenerateCornersAddNothing) {
    auto e = make(config());
    ASSERT_TRUE(e);
    const Texture red = solid(255, 0, 0, 16, 16);
    plate::PlateScene scene;
    scene.screens = {screen(red)};
    scene.brightness = 0;
    const Shot dark = frame(*e, scene);
    EXPECT_TRUE(grey(dark.at_fraction(0.5f, 0.5f)));

    scene.brightness = 1;
    scene.screens[0].corners = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f};
    EXPECT_EQ(frame(*e, scene).differing(dark), 0u);
}

TEST_F(PlateFrameGpu, ViewShowsPartOfThePlateStretched) {
    auto e = make(config());
    ASSERT_TRUE(e);
    const Texture red = solid(255, 0, 0, 16, 16);
    plate::PlateScene scene;
    scene.screens = {screen(red)};
    scene.view = {0.25f, 0.25f, 0.5f, 0.5f};
    const Shot shot = frame(*e, scene);
    // The screen now fills the whole output.
    for (auto [x, y] : {std::pair{0.1f, 0.1f}, {0.9f, 0.9f}, {0.5f, 0.5f}}) {
        EXPECT_TRUE(mostly_red(shot.at_fraction(x, y))) << x << ", " << y;
    }
}

TEST_F(PlateFrameGpu, GlowTintsTheRoomWithTheRecordingsMean) {
    auto e = make(config());
    ASSERT_TRUE(e);
    const Texture blue = solid(0, 0, 255, 16, 16);
    const Texture glow = solid(255, 255, 255, 32, 32);
    plate::PlateScene scene;
    scene.screens = {screen(blue)};
    scene.screens[0].spill_gain = 1;
    scene.spill = glow.create_view();
    const Rgb8 lit = frame(*e, scene).at_fraction(0.1f, 0.1f);
    EXPECT_GT(lit.b, 150);
    EXPECT_LT(std::abs(lit.r - 100), 12);
}

}  // namespace plate_frame_gpu_test
