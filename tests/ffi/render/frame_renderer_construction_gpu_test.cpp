// Building renderers: every sample count and output format the engine
// offers, and the settings it refuses, with their texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>

#include "OstrelBindings/BuiltinFrame.h"
#include "RendererFixture.h"

namespace frame_renderer_construction_gpu_test {

using namespace render_fixture;
using ostrel::FrameRenderer;
using ostrel::RenderError;

namespace {

struct Refusal {
    const char* what;
    ostrel::RenderSettings settings;
    RenderError::Case kind;
    std::string message;
};

ostrel::RenderSettings with(std::function<void(ostrel::RenderSettings&)> change) {
    ostrel::RenderSettings s = settings(32, 32);
    change(s);
    return s;
}

}  // namespace

class EveryShape : public testing::TestWithParam<std::tuple<uint32_t, bool>> {};

TEST_P(EveryShape, BuildsAndDraws) {
    const auto [msaa, ten_bit] = GetParam();
    ostrel::RenderSettings s = settings(48, 32);
    s.msaa = msaa;
    s.tenBit = ten_bit;
    FrameRenderer r(s);
    const engine::Engine& e = engine_of(r);
    EXPECT_EQ(e.config().msaa, msaa);
    EXPECT_EQ(e.output_format(),
              ten_bit ? engine::gpu::TextureFormat::Rgba16Float : engine::gpu::TextureFormat::Bgra8UnormSrgb);
    EXPECT_EQ(e.pipelines().labels().size(), 22u);
    auto in = solid(8, 16, 0, 0, 255);
    auto out = ostrel::Surface::make(48, 32, ten_bit ? ostrel::Surface::RGhA : ostrel::Surface::BGRA);
    r.renderFrame(0, in->handle(), out->handle());
    EXPECT_GT(pixel(*out, 24, 16).r, 200);
    expect_clean(r);
}

INSTANTIATE_TEST_SUITE_P(FrameRendererConstruction, EveryShape,
                         testing::Combine(testing::Values(1u, 4u), testing::Bool()));

TEST(FrameRendererConstruction, RefusesWhatCannotBeDrawn) {
    const Refusal cases[] = {
        {"63 bytes for 4 x 4",
         with([](auto& s) { s.background = ostrel::BackgroundKind::image(std::vector<uint8_t>(63), 4, 4); }),
         RenderError::Case::InvalidSurface, "background image size mismatch"},
        {"no samples", with([](auto& s) { s.msaa = 0; }), RenderError::Case::InvalidInput,
         "the sample count 0 cannot be drawn: use 1, 2, 4 or 8"},
        {"three samples", with([](auto& s) { s.msaa = 3; }), RenderError::Case::InvalidInput,
         "the sample count 3 cannot be drawn: use 1, 2, 4 or 8"},
        {"zero width", with([](auto& s) { s.width = 0; }), RenderError::Case::InvalidInput,
         "the output size 0x32 cannot be drawn: each side must be 1 to 8192 pixels"},
        {"too tall", with([](auto& s) { s.height = 8193; }), RenderError::Case::InvalidInput,
         "the output size 32x8193 cannot be drawn: each side must be 1 to 8192 pixels"},
        // A non-finite aspect is refused at the boundary, named.
        {"infinite aspect", with([](auto& s) { s.screenAspect = INFINITY; }), RenderError::Case::InvalidInput,
         "screenAspect is infinite: give the recording's width over its height as a finite number"},
        {"NaN aspect", with([](auto& s) { s.screenAspect = NAN; }), RenderError::Case::InvalidInput,
         "screenAspect is not a number: give the recording's width over its height as a finite number"},
    };
    for (const Refusal& c : cases) {
        try {
            FrameRenderer r(c.settings);
            ADD_FAILURE() << c.what << ": built";
        } catch (const RenderError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
            EXPECT_EQ(e.message(), c.message) << c.what;
        }
    }
}

TEST(FrameRendererConstruction, BackgroundPictureOfTheRightSizeIsShown) {
    // 4 x 4 pixels of pure green in 64 bytes.
    std::vector<uint8_t> rgba(64);
    for (size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 3] = 255;
    ostrel::RenderSettings s = settings(32, 32);
    s.background = ostrel::BackgroundKind::image(rgba, 4, 4);
    FrameRenderer r(s);
    auto in = solid(8, 16, 0, 0, 255);
    auto out = ostrel::Surface::make(32, 32);
    r.renderFrame(0, in->handle(), out->handle());
    const Pixel corner = pixel(*out, 0, 0);
    EXPECT_GT(corner.g, 180);
    EXPECT_LT(corner.r, 20);
    EXPECT_LT(corner.b, 20);
    expect_clean(r);
}

TEST(FrameRendererConstruction, NoGpuOfTheKindAskedForIsAGpuError) {
    ::setenv("KESTRUNE_GPU", "hardware", 1);
    try {
        FrameRenderer r(settings(16, 16));
        ::unsetenv("KESTRUNE_GPU");
        GTEST_SKIP() << "this machine has a hardware GPU";
    } catch (const RenderError& e) {
        ::unsetenv("KESTRUNE_GPU");
        EXPECT_EQ(e.kind(), RenderError::Case::Gpu);
        EXPECT_EQ(e.message().rfind("no Metal GPU adapter: ", 0), 0u) << e.message();
    }
}

TEST(FrameRendererConstruction, EngineConfigFromSettings) {
    ostrel::RenderSettings s = settings(32, 16);
    s.inputQuarterTurns = 5;
    s.cropX = 0.9f;
    s.cropW = 0.5f;
    s.tenBit = true;
    s.preset = ostrel::MotionPreset::static_;
    s.background = ostrel::BackgroundKind::transparent();
    const engine::EngineConfig c = ffi::engine_config(s);
    EXPECT_EQ(c.input_quarter_turns, 1u);
    EXPECT_FLOAT_EQ(c.crop.x, 0.5f);
    EXPECT_FLOAT_EQ(c.crop.w, 0.5f);
    EXPECT_EQ(c.output_format, engine::gpu::TextureFormat::Rgba16Float);
    EXPECT_EQ(c.preset, engine::motion::Preset::Static);
    EXPECT_EQ(c.background, engine::BackgroundMode::transparent);
    EXPECT_EQ(c.width, 32u);
    EXPECT_EQ(c.height, 16u);
}

TEST(FrameRendererConstruction, LooksUpTheDeviceModelUnlessTheScreenIsShownAlone) {
    std::vector<uint8_t> rgba(120 * 240 * 4, 40);
    ostrel::registerBezel("render-test", 120, 240, rgba, {10, 20, 100, 200}, 8);
    ostrel::RenderSettings s = settings(32, 32);
    s.style.deviceModel = "bezel:render-test";
    {
        FrameRenderer r(s);
        ASSERT_TRUE(engine_of(r).config().loaded_model);
        EXPECT_FLOAT_EQ(engine_of(r).scene().screen_aspect, 0.5f);
    }
    s.style.screenOnly = true;
    s.style.deviceModel = "no-such-model";
    FrameRenderer alone(s);
    EXPECT_FALSE(engine_of(alone).config().loaded_model);
    EXPECT_FLOAT_EQ(engine_of(alone).scene().screen_aspect, 0.5f);
}

class EverySize : public testing::TestWithParam<ostrel::DeviceSize> {};

TEST_P(EverySize, DrawsTheRecordingOnItsScreen) {
    ostrel::RenderSettings s = settings(96, 64);
    s.style.deviceSize = GetParam();
    FrameRenderer r(s);
    auto in = solid(8, 16, 0, 0, 255);
    auto out = ostrel::Surface::make(96, 64);
    r.renderFrame(2, in->handle(), out->handle());
    const auto centre = engine_of(r).scene().frame_point(2, 0.5f, 0.5f);
    ASSERT_TRUE(centre.has_value());
    const Pixel p = pixel(*out, static_cast<uint32_t>((*centre)[0] * 96), static_cast<uint32_t>((*centre)[1] * 64));
    EXPECT_GT(p.r, 150);
    EXPECT_LT(p.g, 90);
    expect_clean(r);
}

INSTANTIATE_TEST_SUITE_P(FrameRendererConstruction, EverySize,
                         testing::Values(ostrel::DeviceSize::pro, ostrel::DeviceSize::proMax,
                                         ostrel::DeviceSize::android, ostrel::DeviceSize::pixelXl,
                                         ostrel::DeviceSize::galaxy, ostrel::DeviceSize::laptop,
                                         ostrel::DeviceSize::duo, ostrel::DeviceSize::watch,
                                         ostrel::DeviceSize::watchUltra, ostrel::DeviceSize::monitor,
                                         ostrel::DeviceSize::monitorXdr));

}  // namespace frame_renderer_construction_gpu_test
