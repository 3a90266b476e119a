// On a software device at msaa 4 a scene that holds only the background, the
// device's shadow and the device is drawn multisampled in the device's box
// alone, and at one sample around it: the picture is the one drawn
// multisampled whole, at rest and across motion-blur sub-frames, for every
// look this applies to, but for a level at a pixel or two where the shadow's
// quad ends (a sample or the pixel's centre decides what of it blends there);
// a look with anything else in the scene pass draws it whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/render/Engine.h"
#include "stage_fixture.h"

namespace device_box_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

class DeviceBoxGpu : public stage_test::SceneGpu {
protected:
    DeviceBoxGpu() {
        kW = 320;
        kH = 180;
    }

    stage_test::Shot frame(Engine& e, bool whole, uint32_t samples, double t, const Texture& in) {
        e.multisample_whole_scene(whole);
        return blurred(e, samples, t, in);
    }
};

}  // namespace

TEST_F(DeviceBoxGpu, DrawingOnlyTheDevicesBoxMultisampledChangesNoPixel) {
    struct Case {
        const char* name;
        std::function<void(EngineConfig&)> set;
        uint32_t samples = 1;  // most motion-blur sub-frames
        double t = 1.2;
        bool box = true;  // whether only the box is drawn multisampled
    };
    const Case cases[] = {
        {"the phone", [](EngineConfig&) {}},
        {"the phone in the opening move's sub-frames", [](EngineConfig&) {}, 16, 0.35},
        {"the laptop", [](EngineConfig& c) { c.style.device_size = DeviceSize::laptop; }},
        {"the watch", [](EngineConfig& c) { c.style.device_size = DeviceSize::watch; }},
        {"the monitor", [](EngineConfig& c) { c.style.device_size = DeviceSize::monitor; }},
        {"clay", [](EngineConfig& c) { c.style.clay = true; }},
        {"vignette and grain over the whole frame",
         [](EngineConfig& c) {
             c.style.vignette = 0.7f;
             c.style.bg_grain = 0.5f;
             c.style.grain_whole_frame = true;
         }},
        {"the screen's light on the background", [](EngineConfig& c) { c.style.screen_light = 0.8f; }},
        {"a transparent background", [](EngineConfig& c) { c.background = BackgroundMode::transparent; }},
        {"a desk stage", [](EngineConfig& c) { c.style.stage = Stage::concrete; }, 1, 1.2, false},
        {"a floor reflection", [](EngineConfig& c) { c.style.reflection = 0.5f; }, 1, 1.2, false},
        {"the foldable", [](EngineConfig& c) { c.style.device_size = DeviceSize::duo; }, 1, 1.2, false},
        {"lens blur, which reads the depth", [](EngineConfig& c) { c.style.lens_blur = 0.6f; }, 1, 1.2, false},
    };
    const Texture in = ramps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineConfig config = sliding_config();
        c.set(config);
        auto e = make(config);
        ASSERT_TRUE(e);
        const stage_test::Shot whole = frame(*e, true, c.samples, c.t, in);
        EXPECT_FALSE(e->last_frame().device_box_only);
        const stage_test::Shot boxed = frame(*e, false, c.samples, c.t, in);
        EXPECT_EQ(e->last_frame().device_box_only, c.box);
        if (c.samples > 1) {
            EXPECT_GE(e->last_frame().sub_frames, 2u);
        }
        EXPECT_LE(whole.largest_difference(boxed), 1);
        EXPECT_LE(whole.differing(boxed, 0), size_t(kW) * kH / 10000) << "pixels differ";
    }
}

}  // namespace device_box_gpu_test
