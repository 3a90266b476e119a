// Lens blur leaves out the taps no blur near a pixel's block reaches: the
// picture is the one drawn with every tap of every disc, to the bit, for a
// sharp device before a blurred background, a device out of focus, at one
// sample and at four, with sides that cut the last blocks short, and across
// motion-blur sub-frames.
#include <gtest/gtest.h>

#include <cstdlib>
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

// A frame that must be cheap draws fewer taps over the same disc: a coarser
// blur that is still the blur (nearer it than halfway to the sharp frame),
// where a smaller disc or a centre weighed more would draw it sharper.
TEST_F(LensBlurGpu, FewerTapsDrawACoarserBlurOfTheSameDisc) {
    kW = 640;
    kH = 360;
    const auto apart = [](const stage_test::Shot& a, const stage_test::Shot& b) {
        uint64_t sum = 0;
        for (size_t i = 0; i < a.bgra.size() && i < b.bgra.size(); ++i)
            sum += uint64_t(std::abs(int(a.bgra[i]) - int(b.bgra[i])));
        return sum;
    };
    const Texture in = ramps();
    for (const float blur : {0.35f, 1.0f}) {
        SCOPED_TRACE(blur);
        EngineConfig config = sliding_config();
        config.msaa = 1;
        config.style.lens_blur = blur;
        auto exact = make(config);
        config.lens_blur_taps = 32;
        auto coarse = make(config);
        ASSERT_TRUE(exact && coarse);
        const stage_test::Shot every = blurred(*exact, 1, 1.2, in);
        const stage_test::Shot fewer = blurred(*coarse, 1, 1.2, in);
        EXPECT_TRUE(coarse->last_frame().lens_blur);
        EXPECT_GT(every.differing(fewer, 1), 0u) << "the taps asked for reach the blur";
        Style sharp = config.style;
        sharp.lens_blur = 0;
        coarse->set_style(sharp);
        const uint64_t blurred_away = apart(every, blurred(*coarse, 1, 1.2, in));
        ASSERT_GT(blurred_away, 0u);
        EXPECT_LT(apart(every, fewer) * 2, blurred_away) << "a coarser blur, not another picture";
    }
}

}  // namespace lens_blur_gpu_test
