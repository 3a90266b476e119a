// A frame drawn after another keeps what that frame drew only where it would
// draw it again: its picture is that of a fresh engine drawing it alone, to
// the bit, whether the camera moved, stood still or the light changed, on
// the desk stage too; after it let go of what only a frame draws with; and
// frame after frame, holding no more as they go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>

#include "engine/render/Engine.h"
#include "stage_fixture.h"
#include "support/DeviceMemory.h"

namespace frame_reuse_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

class FrameReuseGpu : public stage_test::SceneGpu {
protected:
    FrameReuseGpu() { kW = kH = 160; }

    EngineConfig look() {
        EngineConfig c = config();
        c.msaa = 4;
        return c;
    }
};

}  // namespace

TEST_F(FrameReuseGpu, AFrameAfterAnotherIsTheFrameDrawnAlone) {
    Style turned = look().style;
    turned.light_angle_deg = 40;
    struct Case {
        const char* name;
        motion::Preset preset;  // the tilted slide's device shades itself and moves throughout
        double first, second;
        std::function<void(Engine&)> change;  // between the two frames
        bool kept;                            // the occlusion light is used again
    };
    const Case cases[] = {
        {"the device moving", motion::Preset::TiltSlide, 2.0, 8.0, nullptr, false},
        {"the device at rest", motion::Preset::Static, 7.0, 8.0, nullptr, true},
        {"the same time again", motion::Preset::TiltSlide, 8.0, 8.0, nullptr, true},
        {"the light turned between them", motion::Preset::TiltSlide, 8.0, 8.0,
         [&](Engine& e) { e.set_style(turned); }, false},
    };
    const Texture in = solid(200, 60, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config = look();
        config.preset = c.preset;
        auto reused = make(config);
        ASSERT_TRUE(reused);
        draw(*reused, c.first, in);
        ASSERT_TRUE(reused->last_frame().occlusion);
        if (c.change) c.change(*reused);
        const stage_test::Shot second = draw(*reused, c.second, in);
        EXPECT_EQ(reused->last_frame().occlusion_kept, c.kept);

        auto fresh = make(config);
        ASSERT_TRUE(fresh);
        if (c.change) c.change(*fresh);
        const stage_test::Shot alone = draw(*fresh, c.second, in);
        EXPECT_FALSE(fresh->last_frame().occlusion_kept);
        EXPECT_EQ(second.largest_difference(alone), 0);
    }
}

TEST_F(FrameReuseGpu, OnTheDeskStageTheShadowMapIsKeptUntilTheDeviceMoves) {
    EngineConfig config = look();
    config.style.stage = Stage::concrete;
    const Texture in = solid(200, 60, 40);
    // A new move forgets nothing: only the uniforms tell the device moved.
    const auto moved = [](Engine& e) { e.set_preset(motion::Preset::TiltSlide); };
    auto reused = make(config);
    ASSERT_TRUE(reused);
    draw(*reused, 7.0, in);
    ASSERT_FALSE(reused->last_frame().shadow_map_kept);

    // At rest: the shadow map and the occlusion light are the last frame's.
    const stage_test::Shot rest = draw(*reused, 8.0, in);
    EXPECT_TRUE(reused->last_frame().shadow_map_kept);
    EXPECT_TRUE(reused->last_frame().occlusion_kept);
    // The device turned elsewhere casts another shadow.
    moved(*reused);
    const stage_test::Shot elsewhere = draw(*reused, 8.0, in);
    EXPECT_FALSE(reused->last_frame().shadow_map_kept);
    EXPECT_FALSE(reused->last_frame().occlusion_kept);

    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "turned elsewhere" : "at rest");
        auto fresh = make(config);
        ASSERT_TRUE(fresh);
        if (move) moved(*fresh);
        const stage_test::Shot alone = draw(*fresh, 8.0, in);
        EXPECT_FALSE(fresh->last_frame().shadow_map_kept);
        EXPECT_EQ((move ? elsewhere : rest).largest_difference(alone), 0);
    }
    EXPECT_GT(rest.differing(elsewhere), 0u);
}

TEST_F(FrameReuseGpu, AnEngineThatLetGoOfItsFrameTargetsHoldsNoneAndDrawsTheSameFrameAgain) {
    if (device().adapter_info().kind != AdapterKind::Cpu)
        GTEST_SKIP() << "device memory is read on the software renderer";
    // Large enough that the frame's targets stand out of the device memory's
    // other comings and goings (about 20 MB at four samples).
    kW = kH = 480;
    struct Case {
        const char* name;
        std::function<void(EngineConfig&)> look;
        uint32_t samples;  // motion-blur sub-frames at most
        double t;
        bool idle = false;  // let go without waiting, the frame's work done
    };
    const Case cases[] = {
        {"a still frame", nullptr, 1, 7.0},
        {"lens blur and bloom",
         [](EngineConfig& c) {
             c.style.lens_blur = 0.8f;
             c.style.bloom = 0.6f;
         },
         1, 7.0, true},
        {"motion blur's sub-frames",
         [](EngineConfig& c) {
             c.preset = motion::Preset::TiltSlide;
             c.style.motion_blur = 1;
         },
         6, 0.5},
        {"one sample a pixel", [](EngineConfig& c) { c.msaa = 1; }, 1, 7.0, true},
    };
    const Texture in = ramps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config = look();
        if (c.look) c.look(config);
        auto e = make(config);
        ASSERT_TRUE(e);
        const stage_test::Shot first = blurred(*e, c.samples, c.t, in);
        ASSERT_EQ(e->last_frame().sub_frames > 1, c.samples > 1);

        const double held = device_memory::resident_mb();
        const std::optional<uint64_t> let_go =
            c.idle ? e->release_idle_frame_targets() : std::optional(e->release_frame_targets());
        ASSERT_TRUE(let_go) << "nothing of the frame still runs";
        const double freed = held - device_memory::resident_mb();
        // The multisampled colour and depth with the linear scene (the
        // occlusion points lie in the colour's memory), or at one sample the
        // depth and the points (the linear scene lies in theirs), and the
        // front titles at least.
        const uint32_t per_pixel = (config.msaa >= 2 ? 12 * config.msaa + 8 : 4 + 16) + 8;
        const double targets = double(uint64_t(kW) * kH * per_pixel) / (1 << 20);
        EXPECT_GE(double(*let_go) / (1 << 20), targets);
        EXPECT_GT(freed, 0.5 * targets) << "the frame's targets still hold their pages";

        // Drawn again into fresh pages, twice: the first from nothing, the next after it.
        EXPECT_EQ(blurred(*e, c.samples, c.t, in).largest_difference(first), 0);
        EXPECT_EQ(blurred(*e, c.samples, c.t, in).largest_difference(first), 0);
    }
}

// A small device's frame draws its occlusion depth, points and raw
// occlusion in the device's box alone, and the linear scene lies in the
// points' memory: the pages around the box are never touched.
TEST_F(FrameReuseGpu, ASmallDevicesFrameHoldsItsOcclusionTargetsOnlyAroundIt) {
    kW = kH = 1024;
    const Texture in = ramps();
    auto e = make(look());
    ASSERT_TRUE(e);
    e->set_primary_placement(0.3f, 0.3f, 0, 0.25f);
    ASSERT_TRUE(e->wait().ok());
    const double held = device_memory::resident_mb();
    (void)draw(*e, 7.0, in);
    ASSERT_TRUE(e->last_frame().occlusion);
    const double grown = device_memory::resident_mb() - held;
    if (device().adapter_info().kind != AdapterKind::Cpu) return;
    // The rest of the first frame takes about 13 MB here (the output, the
    // occlusion light); the points (16 bytes a pixel) and the occlusion
    // depth (4) drawn whole would add 20 more.
    EXPECT_LT(grown, 20.0) << "the occlusion passes touch the targets around the device";
}

// An export draws frame after frame, each from a picture of its own: what
// a frame makes or binds goes with it, so the sixtieth frame holds no more
// device memory than the tenth when the device covers the same pixels.
TEST_F(FrameReuseGpu, FramesAfterFramesOfTheSameExtentHoldNoMoreDeviceMemory) {
    if (device().adapter_info().kind != AdapterKind::Cpu)
        GTEST_SKIP() << "device memory is read on the software renderer";
    kW = 480;
    kH = 270;
    struct Case {
        const char* name;
        uint32_t samples;  // motion-blur sub-frames at most
    };
    const Case cases[] = {{"one picture a frame", 1}, {"motion blur's sub-frames", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config = look();
        config.style.motion_blur = 1;
        auto e = make(config);
        ASSERT_TRUE(e);
        double after10 = 0;
        for (int frame = 1; frame <= 60; ++frame) {
            // A megabyte a picture: one kept a frame would stand out.
            const Texture in = painted(512, 512, [frame](uint32_t x, uint32_t y) {
                return std::array<uint8_t, 4>{uint8_t(x + frame), uint8_t(y), uint8_t(frame * 4), 255};
            });
            (void)blurred(*e, c.samples, 7.0 + frame / 60.0, in);
            if (frame == 10) after10 = device_memory::resident_mb();
        }
        const double after60 = device_memory::resident_mb();
        EXPECT_LT(after60 - after10, 2.0) << "after 10 frames " << after10 << " MB, after 60 " << after60 << " MB";
    }
}

// An export draws frame after frame while the device moves across the
// picture: where it was before holds nothing on, so the frames of a long
// move hold no more device memory than those of its start, and the last is
// the frame a fresh engine draws.
TEST_F(FrameReuseGpu, AMovingDevicesFramesHoldNoMoreDeviceMemoryAsTheyGoOn) {
    if (device().adapter_info().kind != AdapterKind::Cpu)
        GTEST_SKIP() << "device memory is read on the software renderer";
    kW = 960;
    kH = 540;
    EngineConfig config = look();
    config.preset = motion::Preset::Static;
    const Texture in = ramps();
    // Small enough to cross the frame from corner to corner in full view.
    const auto place = [](Engine& e, int frame) {
        const float along = frame / 60.0f - 0.5f;
        e.set_primary_placement(1.2f * along, 0.5f * along, 0, 0.4f);
    };
    auto e = make(config);
    ASSERT_TRUE(e);
    double after10 = 0;
    std::optional<stage_test::Shot> last;
    for (int frame = 1; frame <= 60; ++frame) {
        place(*e, frame);
        last = draw(*e, 7.0, in);
        ASSERT_TRUE(e->last_frame().device_box_only);
        if (frame == 10) after10 = device_memory::resident_mb();
    }
    // Where the box has been held on, the multisampled targets and the
    // occlusion points grew 10 MB between the two.
    const double after60 = device_memory::resident_mb();
    EXPECT_LT(after60 - after10, 4.0) << "after 10 frames " << after10 << " MB, after 60 " << after60 << " MB";

    auto fresh = make(config);
    ASSERT_TRUE(fresh);
    place(*fresh, 60);
    EXPECT_EQ(draw(*fresh, 7.0, in).largest_difference(*last), 0);
}

}  // namespace frame_reuse_gpu_test
