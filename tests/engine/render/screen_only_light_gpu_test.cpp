// The occlusion light is not found where the device's screen alone is seen
// (nothing drawn there reads it): every picture is the one drawn with the
// light found everywhere, to the bit, at rest, turned, in a close-up easing
// in and at rest, over sub-frames, at odd sides; on the desk stage (whose
// props may stand before the screen) it is found everywhere. Left unfound
// past the screen, over the body round it, the picture changes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/render/Engine.h"
#include "stage_fixture.h"

namespace screen_only_light_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

class ScreenOnlyLightGpu : public stage_test::SceneGpu {};

struct Frame {
    double t;
    uint32_t samples;
};

struct Case {
    const char* name;
    std::function<void(EngineConfig&)> set;
    bool close_up = false;
    std::vector<Frame> frames;  // drawn one after another by one engine
    uint32_t width = 320, height = 180;
    bool left_out = true;  // whether the light is left unfound anywhere
};

const Case kCases[] = {
    {"at rest", [](EngineConfig&) {}, false, {{8.0, 1}, {8.5, 8}}},
    {"sliding in, over sub-frames", [](EngineConfig&) {}, false, {{0.35, 8}, {0.5, 8}}},
    {"a close-up with lens blur, easing in and at rest",
     [](EngineConfig& c) { c.style.lens_blur = 0.35f; },
     true,
     {{0.5, 8}, {4.0, 1}, {4.5, 8}}},
    {"turned and tilted, one sample a pixel",
     [](EngineConfig& c) {
         c.msaa = 1;
         c.preset = motion::Preset::Static;
         c.style.device_yaw_deg = 35;
         c.style.device_pitch_deg = -20;
         c.style.device_roll_deg = 15;
     },
     false,
     {{1.0, 1}}},
    {"another phone at odd sides",
     [](EngineConfig& c) { c.style.device_size = DeviceSize::proMax; },
     false,
     {{8.0, 1}},
     203,
     117},
    {"the desk stage", [](EngineConfig& c) { c.style.stage = Stage::concrete; }, false, {{8.0, 1}}, 320, 180, false},
};

}  // namespace

TEST_F(ScreenOnlyLightGpu, LeavingTheLightUnfoundWhereOnlyTheScreenIsSeenChangesNoPixel) {
    const Texture in = ramps();
    size_t past_the_screen = 0;
    for (const Case& c : kCases) {
        kW = c.width;
        kH = c.height;
        EngineConfig config = sliding_config();
        c.set(config);
        auto left_out = make(config);
        auto whole = make(config);
        auto grown = make(config);
        ASSERT_TRUE(left_out && whole && grown);
        whole->grow_screen_only_pixels(std::nullopt);
        // Well over the body's edge round the screen.
        grown->grow_screen_only_pixels(24);
        if (c.close_up) {
            for (Engine* e : {left_out.get(), whole.get(), grown.get()}) e->set_camera_moves({close_up()});
        }
        uint64_t left_out_pixels = 0;
        for (const Frame& f : c.frames) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << f.t << " s");
            const stage_test::Shot a = blurred(*left_out, f.samples, f.t, in);
            EXPECT_TRUE(left_out->last_frame().occlusion);
            left_out_pixels += left_out->last_frame().screen_only_pixels;
            const stage_test::Shot b = blurred(*whole, f.samples, f.t, in);
            EXPECT_EQ(whole->last_frame().screen_only_pixels, 0u);
            EXPECT_EQ(a.largest_difference(b), 0);
            past_the_screen += a.differing(blurred(*grown, f.samples, f.t, in), 0);
        }
        EXPECT_EQ(left_out_pixels > 0, c.left_out) << c.name;
    }
    EXPECT_GT(past_the_screen, 0u);
}

}  // namespace screen_only_light_gpu_test
