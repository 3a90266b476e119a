// Lens blur leaves out the taps no blur near a pixel's block reaches: the
// picture is the one drawn with every tap of every disc, to the bit, for a
// sharp device before a blurred background, a device out of focus, at one
// sample and at four, with sides that cut the last blocks short, and across
// motion-blur sub-frames.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Engine.h"
#include "stage_fixture.h"

namespace lens_blur_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

class LensBlurGpu : public stage_test::SceneGpu {};

}  // namespace

TEST_F(LensBlurGpu, LeavingOutTapsNoBlurReachesChangesNoPixel) {
    struct Case {
        const char* name;
        std::function<void(EngineConfig&)> set;
        uint32_t width = 640, height = 360;
        uint32_t samples = 1;  // most motion-blur sub-frames
        double t = 1.2;
    };
    const Case cases[] = {
        {"a sharp phone before a blurred background", [](EngineConfig&) {}},
        {"the strongest blur", [](EngineConfig& c) { c.style.lens_blur = 1.0f; }},
        // A blurred phone before a sharp desk: its edge spreads over the desk
        // from blocks away.
        {"the focus on the desk behind the phone",
         [](EngineConfig& c) {
             c.style.lens_blur = 1.0f;
             c.style.stage = Stage::concrete;
             c.style.focus_offset = 0.8f;
         }},
        {"the laptop at one sample",
         [](EngineConfig& c) {
             c.msaa = 1;
             c.style.device_size = DeviceSize::laptop;
         }},
        {"sides no multiple of the blocks", [](EngineConfig& c) { c.style.lens_blur = 1.0f; }, 203, 117},
        {"the phone sliding in, over sub-frames", [](EngineConfig&) {}, 640, 360, 8, 0.35},
    };
    const Texture in = ramps();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kW = c.width;
        kH = c.height;
        EngineConfig config = sliding_config();
        config.style.lens_blur = 0.6f;
        c.set(config);
        auto e = make(config);
        ASSERT_TRUE(e);
        e->blur_whole_discs(true);
        const stage_test::Shot whole = blurred(*e, c.samples, c.t, in);
        e->blur_whole_discs(false);
        const stage_test::Shot bounded = blurred(*e, c.samples, c.t, in);
        EXPECT_TRUE(e->last_frame().lens_blur);
        EXPECT_EQ(whole.largest_difference(bounded), 0);
        // The blur is there to keep: the frame is not the sharp one.
        Style sharp = config.style;
        sharp.lens_blur = 0;
        e->set_style(sharp);
        EXPECT_GT(whole.differing(blurred(*e, c.samples, c.t, in), 2), 0u);
    }
}

}  // namespace lens_blur_gpu_test
