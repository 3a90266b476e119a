// The post chain's targets (lens blur, bloom) lie in the multisampled
// colour's memory once the scene is resolved: every picture is the one
// drawn with each target in memory of its own, to the bit, at rest, in a
// move over sub-frames, in a close-up and frame after frame; and the memory
// the frames touch is less by about those targets. With the occlusion
// points in that memory too, a frame's targets hold no more than the
// multisampled colour and depth, the linear scene and the front titles.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Engine.h"
#include "stage_fixture.h"
#include "support/DeviceMemory.h"

namespace post_memory_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

class PostMemoryGpu : public stage_test::SceneGpu {
protected:
    PostMemoryGpu() {
        kW = 320;
        kH = 180;
    }

    // Four samples, the phone sliding in, a glow.
    EngineConfig look() {
        EngineConfig c = sliding_config();
        c.style.bloom = 0.6f;
        return c;
    }
};

}  // namespace

TEST_F(PostMemoryGpu, TargetsInTheSceneMemoryDrawTheSamePictures) {
    struct Frame {
        double t;
        uint32_t samples;
    };
    struct Case {
        const char* name;
        std::function<void(EngineConfig&)> set;
        bool close_up = false;
        std::vector<Frame> frames;  // drawn one after another by one engine
    };
    const Case cases[] = {
        {"at rest", [](EngineConfig&) {}, false, {{8.0, 1}, {8.5, 8}}},
        {"sliding in, over sub-frames", [](EngineConfig&) {}, false, {{0.35, 8}, {0.5, 8}}},
        {"a close-up with lens blur, easing in and at rest",
         [](EngineConfig& c) { c.style.lens_blur = 0.6f; },
         true,
         {{0.5, 8}, {4.0, 1}, {4.5, 8}}},
        {"lens blur at half size",
         [](EngineConfig& c) {
             c.style.lens_blur = 1.0f;
             c.lens_blur_half_size = true;
         },
         true,
         {{4.0, 1}, {0.4, 8}}},
        {"the desk stage with lens blur",
         [](EngineConfig& c) {
             c.style.lens_blur = 0.6f;
             c.style.stage = Stage::concrete;
         },
         false,
         {{8.0, 1}, {0.35, 8}}},
    };
    const Texture in = ramps();
    for (const Case& c : cases) {
        EngineConfig config = look();
        c.set(config);
        auto shared = make(config);
        auto apart = make(config);
        ASSERT_TRUE(shared && apart);
        apart->keep_post_targets_apart(true);
        if (c.close_up) {
            shared->set_camera_moves({close_up()});
            apart->set_camera_moves({close_up()});
        }
        for (const Frame& f : c.frames) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << f.t << " s");
            const stage_test::Shot a = blurred(*shared, f.samples, f.t, in);
            const stage_test::Shot b = blurred(*apart, f.samples, f.t, in);
            EXPECT_TRUE(shared->last_frame().bloom);
            EXPECT_EQ(a.largest_difference(b), 0);
        }
        EXPECT_GT(shared->post_bytes_in_scene_memory(), 0u) << c.name;
        EXPECT_EQ(apart->post_bytes_in_scene_memory(), 0u) << c.name;
    }
}

TEST_F(PostMemoryGpu, AFrameTouchesNoMemoryForThePostChainsTargets) {
    if (device().adapter_info().kind != AdapterKind::Cpu) GTEST_SKIP() << "device memory is read on the software GPU";
    kW = 1280;
    kH = 720;
    EngineConfig config = look();
    config.style.lens_blur = 0.6f;
    const Texture in = ramps();
    // The device memory one engine's frames touch, from before it is made.
    const auto touched = [&](bool apart) {
        const double before = device_memory::resident_mb();
        auto e = make(config);
        if (!e) return 0.0;
        e->keep_post_targets_apart(apart);
        e->set_camera_moves({close_up()});
        (void)blurred(*e, 1, 4.0, in);
        EXPECT_TRUE(e->last_frame().lens_blur);
        return device_memory::resident_mb() - before;
    };
    (void)touched(true);  // what the device keeps once it has drawn a frame
    const double apart = touched(true);
    const double shared = touched(false);
    // Circle of confusion (4 bytes a pixel), lens blur (8) and bloom (2 at
    // half size and below): about 13 MB at 1280x720.
    const double post_mb = 1280.0 * 720 * (4 + 8 + 2) / (1024 * 1024);
    EXPECT_LT(shared, apart - 0.8 * post_mb) << "shared " << shared << " MB, apart " << apart << " MB";
}

TEST_F(PostMemoryGpu, AFramesTargetsAreTheSceneAndTheFrontTitlesAlone) {
    if (device().adapter_info().kind != AdapterKind::Cpu) GTEST_SKIP() << "device memory is read on the software GPU";
    kW = kH = 480;
    struct Case {
        const char* name;
        float lens_blur;
        uint32_t samples;  // motion-blur sub-frames at most
        double t;
    };
    const Case cases[] = {
        {"a still frame", 0, 1, 8.0},
        {"lens blur and bloom", 0.8f, 1, 4.0},
        {"lens blur and bloom over sub-frames", 0.8f, 8, 0.5},
    };
    const Texture in = ramps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config = look();
        config.style.lens_blur = c.lens_blur;
        auto e = make(config);
        ASSERT_TRUE(e);
        e->set_camera_moves({close_up()});
        (void)blurred(*e, c.samples, c.t, in);
        ASSERT_EQ(e->last_frame().sub_frames > 1, c.samples > 1);
        // Four samples of colour (8 bytes) and depth (4), the linear scene
        // and the front titles (8 each), and the sub-frames' sum (8).
        const uint64_t per_pixel = 4 * (8 + 4) + 8 + 8 + (c.samples > 1 ? 8 : 0);
        const double most_mb = double(uint64_t(kW) * kH * per_pixel) / (1 << 20) + 0.5;
        EXPECT_LE(double(e->release_frame_targets()) / (1 << 20), most_mb);
    }
}

}  // namespace post_memory_gpu_test
