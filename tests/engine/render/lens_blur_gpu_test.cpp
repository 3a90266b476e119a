// Lens blur leaves out the taps no blur near a pixel's block reaches: the
// picture is the one drawn with every tap of every disc, to the bit, for a
// sharp device before a blurred background, a device out of focus, at one
// sample and at four, with sides that cut the last blocks short, and across
// motion-blur sub-frames. The cheaper blurs of frames that must be cheap
// stay near the exact one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "engine/gpu/Shaders.h"
#include "engine/render/DiscTaps.h"
#include "engine/render/Engine.h"
#include "stage_fixture.h"
#include "support/GpuDraw.h"
#include "test_shaders/TestShaders.h"

namespace lens_blur_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

// Frames the exact blur must draw to the bit however it finds its taps.
struct ExactCase {
    const char* name;
    std::function<void(EngineConfig&)> set;
    uint32_t width = 640, height = 360;
    uint32_t samples = 1;  // most motion-blur sub-frames
    double t = 1.2;
};

class LensBlurGpu : public stage_test::SceneGpu {
protected:
    // An engine for the case's frame (lens blur 0.6 unless the case says).
    std::unique_ptr<Engine> make_exact(const ExactCase& c, EngineConfig& config) {
        kW = c.width;
        kH = c.height;
        config = sliding_config();
        config.style.lens_blur = 0.6f;
        c.set(config);
        return make(config);
    }
};

const ExactCase kExactCases[] = {
    {"a sharp phone before a blurred background", [](EngineConfig&) {}},
    {"the strongest blur", [](EngineConfig& c) { c.style.lens_blur = 1.0f; }},
    {"a close-up's small disc", [](EngineConfig& c) { c.style.lens_blur = 0.35f; }},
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

}  // namespace

TEST_F(LensBlurGpu, LeavingOutTapsNoBlurReachesChangesNoPixel) {
    const Texture in = ramps();
    for (const ExactCase& c : kExactCases) {
        SCOPED_TRACE(c.name);
        EngineConfig config;
        auto e = make_exact(c, config);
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

// A frame that must be cheap draws a coarser blur of the same disc: fewer
// taps, the disc drawn at half the size and scaled back, or quick (each
// tap's blur worked out from the depth, in two passes), which playing frames
// draw where they drew the half-size blur and which is to lie no farther
// from the exact blur than that one, on devices, stages and sides. Each is still
// the blur (nearer it than halfway to the sharp frame), where a smaller disc,
// a centre weighed more or a sharp picture shown through would draw it
// sharper; and each is another picture than the exact one, so the cheaper
// way reaches the frame.
TEST_F(LensBlurGpu, CheaperBlursDrawACoarserBlurOfTheSameDisc) {
    struct Case {
        const char* name;
        uint32_t taps;
        bool half;
        bool quick = false;
        uint32_t width = 640, height = 360;
        std::function<void(EngineConfig&)> look = [](EngineConfig&) {};
    };
    const Case cases[] = {
        {"32 taps", 32, false},
        {"at half size", 64, true},
        {"32 taps at half size", 32, true},
        {"32 taps at half size, odd sides", 32, true, false, 203, 117},
        {"quick", 32, false, true},
        {"quick, odd sides", 32, false, true, 203, 117},
        {"quick, a blurred phone before a sharp desk", 32, false, true, 640, 360,
         [](EngineConfig& c) {
             c.style.stage = Stage::concrete;
             c.style.focus_offset = 0.8f;
         }},
        {"quick, the laptop on walnut", 32, false, true, 640, 360,
         [](EngineConfig& c) {
             c.style.stage = Stage::walnut;
             c.style.device_size = DeviceSize::laptop;
         }},
    };
    // Summed over 2 x 2 blocks: the half-size blur is judged at its own size.
    const auto apart = [](const stage_test::Shot& a, const stage_test::Shot& b) {
        uint64_t sum = 0;
        for (uint32_t y = 0; y + 1 < a.height; y += 2) {
            for (uint32_t x = 0; x + 1 < a.width; x += 2) {
                for (uint32_t ch = 0; ch < 4; ++ch) {
                    int d = 0;
                    for (const uint32_t at : {y * a.width + x, y * a.width + x + 1, (y + 1) * a.width + x,
                                              (y + 1) * a.width + x + 1})
                        d += int(a.bgra[at * 4 + ch]) - int(b.bgra[at * 4 + ch]);
                    sum += uint64_t(std::abs(d));
                }
            }
        }
        return sum;
    };
    const Texture in = ramps();
    for (const Case& c : cases) {
        kW = c.width;
        kH = c.height;
        for (const float blur : {0.35f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << c.name << ", blur " << blur);
            EngineConfig config = sliding_config();
            config.msaa = 1;
            config.style.lens_blur = blur;
            c.look(config);
            auto exact = make(config);
            config.lens_blur_taps = c.taps;
            config.lens_blur_half_size = c.half;
            config.quick_lens_blur = c.quick;
            auto coarse = make(config);
            ASSERT_TRUE(exact && coarse);
            const stage_test::Shot every = blurred(*exact, 1, 1.2, in);
            const stage_test::Shot cheaper = blurred(*coarse, 1, 1.2, in);
            ASSERT_EQ(cheaper.bgra.size(), every.bgra.size());
            EXPECT_TRUE(coarse->last_frame().lens_blur);
            EXPECT_EQ(coarse->last_frame().quick_blur, c.quick);
            EXPECT_GT(every.differing(cheaper, 1), 0u) << "the cheaper blur reaches the frame";
            Style sharp = config.style;
            sharp.lens_blur = 0;
            coarse->set_style(sharp);
            const uint64_t blurred_away = apart(every, blurred(*coarse, 1, 1.2, in));
            ASSERT_GT(blurred_away, 0u);
            EXPECT_LT(apart(every, cheaper) * 2, blurred_away) << "a coarser blur, not another picture";
            if (c.quick) {
                // The quick blur replaces the half-size blur in playing frames: no farther from the exact one.
                config.quick_lens_blur = false;
                config.lens_blur_half_size = true;
                auto half = make(config);
                ASSERT_TRUE(half);
                EXPECT_LE(apart(every, cheaper) * 10, apart(every, blurred(*half, 1, 1.2, in)) * 11)
                    << "as near the exact blur as the half-size blur";
            }
        }
    }
}

// Under 64 taps, a disc covering fewer pixels than its taps draws only as
// many taps as it covers, at least 16 (more would land on pixels others
// took): a close-up's small disc draws the same picture from 32 taps as
// from 48, where a wide disc draws each with all of them.
TEST_F(LensBlurGpu, ACheapBlurTakesNoMoreTapsThanItsDiscCovers) {
    kW = 640;
    kH = 360;
    const Texture in = ramps();
    for (const float blur : {0.35f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "blur " << blur);
        EngineConfig config = sliding_config();
        config.msaa = 1;
        config.style.lens_blur = blur;
        config.lens_blur_taps = 32;
        auto fewer = make(config);
        config.lens_blur_taps = 48;
        auto more = make(config);
        ASSERT_TRUE(fewer && more);
        const stage_test::Shot a = blurred(*fewer, 1, 1.2, in);
        const stage_test::Shot b = blurred(*more, 1, 1.2, in);
        if (blur < 0.5f)
            EXPECT_EQ(a.largest_difference(b), 0) << "a disc of about a dozen pixels";
        else
            EXPECT_GT(a.differing(b, 1), 0u) << "a disc of about a hundred pixels";
    }
}

// The exact blur draws its 64 taps as the host found them for the frame's
// radius, each reading one texel that packs the colour and the circle of
// confusion; found in the shader's loop and read apart, as the cheaper blurs
// do, they draw the same picture to the bit, in every frame above, and in a
// frame whose disc grew since the engine's frame before.
TEST_F(LensBlurGpu, TheTabledPackedDiscDrawsThePictureOfTheLoopedOne) {
    const Texture in = ramps();
    for (const ExactCase& c : kExactCases) {
        SCOPED_TRACE(c.name);
        EngineConfig config;
        auto e = make_exact(c, config);
        ASSERT_TRUE(e);
        const stage_test::Shot tabled = blurred(*e, c.samples, c.t, in);
        e->blur_in_a_loop(true);
        const stage_test::Shot looped = blurred(*e, c.samples, c.t, in);
        EXPECT_TRUE(e->last_frame().lens_blur);
        EXPECT_EQ(tabled.largest_difference(looped), 0);
    }
    // An engine whose disc grows from one frame to the next finds its taps again.
    SCOPED_TRACE("the disc grown between frames");
    kW = 640;
    kH = 360;
    EngineConfig config = sliding_config();
    config.style.lens_blur = 0.35f;
    auto e = make(config);
    ASSERT_TRUE(e);
    (void)blurred(*e, 1, 1.2, in);
    Style wider = config.style;
    wider.lens_blur = 1.0f;
    e->set_style(wider);
    const stage_test::Shot tabled = blurred(*e, 1, 1.2, in);
    e->blur_in_a_loop(true);
    EXPECT_EQ(tabled.largest_difference(blurred(*e, 1, 1.2, in)), 0);
}

// The exact blur's taps are found on the host from a table of directions,
// not from a sine and cosine a tap: the table holds the device's own values,
// to the bit, so every tap lands on the pixel it lands on when the blur's
// loop finds it.
TEST_F(LensBlurGpu, TheDiscsTableHoldsTheDevicesOwnDirections) {
    RenderPipelineDescriptor d;
    d.label = "disc taps";
    d.layout = device().create_pipeline_layout({"disc taps", {}});
    d.vertex.module = embedded_shader(device(), "vs_bg.vert");
    d.fragment =
        FragmentState{test_shaders::shader(device(), "test_disc_taps.frag"), "main", {{TextureFormat::Rgba32Float}}};
    RenderPipeline pipeline = device().create_render_pipeline(d);
    Texture target = device().create_texture({"disc taps",
                                              {64, 1},
                                              1,
                                              1,
                                              TextureFormat::Rgba32Float,
                                              TextureUsage::RenderAttachment | TextureUsage::CopySrc});
    CommandEncoder encoder = device().create_command_encoder("disc taps");
    {
        RenderPassEncoder pass = encoder.begin_render_pass({"disc taps", {{target.create_view()}}, std::nullopt});
        pass.set_pipeline(pipeline);
        pass.draw(3);
    }
    gpu_draw::submit_and_wait(device(), encoder);
    const auto texels = gpu_pixels::read_texture(device(), target);
    ASSERT_EQ(texels.size(), 64u * 16);
    for (uint32_t i = 0; i < 64; ++i) {
        float v[4];
        std::memcpy(v, texels.data() + i * 16, 16);
        const auto& held = render::kDiscDirections[i];
        EXPECT_EQ(std::memcmp(&v[0], held.data(), 8), 0)
            << "tap " << i << ": found " << v[0] << ", " << v[1] << ", held " << held[0] << ", " << held[1];
    }
}

}  // namespace lens_blur_gpu_test
