// The engine on a device of the test fixture: what it builds, which passes a
// frame runs for which look, and that it draws the recording on the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/envmap/Studio.h"
#include "engine/render/Engine.h"
#include "stage_fixture.h"
#include "support/GpuPixels.h"

namespace engine_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

constexpr uint32_t kW = 64, kH = 48;

class EngineGpu : public stage_test::SceneGpu {
protected:
    EngineGpu() { kH = 48; }

    Texture input(uint8_t b, uint8_t g, uint8_t r) {
        Texture t = device().create_texture({"input", {16, 32}, 1, 1, TextureFormat::Bgra8UnormSrgb,
                                             TextureUsage::TextureBinding | TextureUsage::CopyDst});
        std::vector<uint8_t> px(16 * 32 * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = b;
            px[i + 1] = g;
            px[i + 2] = r;
            px[i + 3] = 255;
        }
        device().queue().write_texture({t}, std::as_bytes(std::span(px)), {0, 16 * 4}, {16, 32});
        return t;
    }

    // Draws one frame at t and returns the output's BGRA bytes.
    std::vector<uint8_t> draw(Engine& e, double t, const Texture& in) {
        Texture out = device().create_texture({"output", {kW, kH}, 1, 1, TextureFormat::Bgra8UnormSrgb,
                                               TextureUsage::RenderAttachment | TextureUsage::TextureBinding |
                                                   TextureUsage::CopySrc});
        EXPECT_TRUE(e.render(t, in.create_view(), out.create_view()).ok());
        EXPECT_TRUE(e.wait().ok());
        const auto bytes = gpu_pixels::read_texture(device(), out);
        const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
        return {p, p + bytes.size()};
    }
};

const uint8_t* at(const std::vector<uint8_t>& px, uint32_t x, uint32_t y) { return px.data() + (y * kW + x) * 4; }

}  // namespace

TEST_F(EngineGpu, BuildsEveryPipelineInOrder) {
    const std::vector<std::string> expected = {
        "bg",           "shadow",          "stage",           "stage depth",         "shadow map device",
        "shadow map stage", "phone",       "device depth",    "fs_occlusion",        "fs_occlusion_smooth",
        "screen",       "reflection body", "reflection screen", "overlay flat",      "overlay scene",
        "device picture", "device picture reflection", "device picture shadow", "downsample", "final",
        "front titles", "face cam"};
    // The desk stage's and the floor reflection's wait for a look that has
    // them; the general background and stage for a frame drawn with them.
    std::vector<std::string> plain = expected;
    for (size_t i : {0, 2, 3, 4, 5, 11, 12, 16}) plain[i].clear();
    std::vector<std::string> specialised = expected;
    for (size_t i : {0, 2}) specialised[i].clear();
    auto e = make(config());
    ASSERT_TRUE(e);
    EXPECT_EQ(e->pipelines().labels(), plain);
    draw(*e, 0.5, input(10, 200, 10));
    EXPECT_EQ(e->pipelines().labels(), plain);

    EngineConfig c = config();
    c.style.stage = Stage::walnut;
    c.style.reflection = 0.5f;
    auto staged = make(c);
    ASSERT_TRUE(staged);
    draw(*staged, 0.5, input(10, 200, 10));
    EXPECT_EQ(staged->pipelines().labels(), specialised);
    staged->use_general_pipelines(true);
    draw(*staged, 0.6, input(10, 200, 10));
    EXPECT_EQ(staged->pipelines().labels(), expected);
}

TEST_F(EngineGpu, RefusesSampleCountsTheDeviceCannotDraw) {
    for (uint32_t msaa : {2u, 8u}) {
        EngineConfig c = config();
        c.msaa = msaa;
        auto e = Engine::with_device(device(), c);
        if (device().supports_sample_count(TextureFormat::Rgba16Float, msaa) &&
            device().supports_sample_count(TextureFormat::Depth32Float, msaa)) {
            EXPECT_TRUE(e.ok()) << msaa;
            continue;
        }
        ASSERT_FALSE(e.ok()) << msaa;
        EXPECT_EQ(e.error().kind, EngineError::Kind::InvalidInput);
        EXPECT_EQ(e.error().display(), "the sample count " + std::to_string(msaa) + " is not supported by " +
                                           device().adapter_info().name);
    }
}

TEST_F(EngineGpu, PassesFollowTheLook) {
    EngineConfig c = config();
    auto plain = make(c);
    Texture in = input(0, 0, 255);
    draw(*plain, 0, in);
    FrameReport r = plain->last_frame();
    EXPECT_EQ(r.sub_frames, 1u);
    EXPECT_TRUE(r.occlusion);
    EXPECT_FALSE(r.downsample);
    EXPECT_FALSE(r.bloom);
    EXPECT_FALSE(r.lens_blur);
    EXPECT_FALSE(r.front);
    EXPECT_TRUE(r.device_drawn);

    c.style.flat = true;
    c.style.screen_light = 0.5f;
    auto flat = make(c);
    draw(*flat, 0, in);
    r = flat->last_frame();
    EXPECT_FALSE(r.occlusion);
    EXPECT_TRUE(r.downsample);

    // Hidden before its visible start: no device in any pass.
    flat->scene().visible_start = 5.0;
    const auto px = draw(*flat, 0, in);
    EXPECT_FALSE(flat->last_frame().device_drawn);
    const uint8_t* centre = at(px, kW / 2, kH / 2);
    EXPECT_LT(centre[2], 150);
}

TEST_F(EngineGpu, WithoutTheOcclusionPassesTheDevicesAreLitFullyAndNothingElseChanges) {
    kW = kH = 192;  // the device large enough to shade its own edges
    EngineConfig c = config();
    c.preset = motion::Preset::TiltSlide;  // the tilted device darkens parts of itself
    auto occluded = make(c);
    c.occlusion = false;
    auto lit = make(c);
    ASSERT_TRUE(occluded && lit);
    Texture in = input(0, 0, 255);
    const auto withOcclusion = draw(*occluded, 2.0, in);
    EXPECT_TRUE(occluded->last_frame().occlusion);
    const auto without = draw(*lit, 2.0, in);
    EXPECT_FALSE(lit->last_frame().occlusion);
    ASSERT_EQ(withOcclusion.size(), without.size());
    int brighter = 0, darker = 0;
    for (size_t i = 0; i < without.size(); ++i) {
        brighter = std::max(brighter, int(without[i]) - int(withOcclusion[i]));
        darker = std::max(darker, int(withOcclusion[i]) - int(without[i]));
    }
    EXPECT_GT(brighter, 0) << "the occlusion darkened the device";
    EXPECT_LE(darker, 1) << "leaving it out only lightens";
    EXPECT_TRUE(std::equal(at(without, 0, 0), at(without, 0, 0) + 4, at(withOcclusion, 0, 0)))
        << "the background is the same";
}

TEST_F(EngineGpu, RecordingOnTheScreenAndStudioLightOnTheBody) {
    auto e = make(config());
    Texture in = input(0, 0, 255);
    const auto soft = draw(*e, 0, in);
    const uint8_t* centre = at(soft, kW / 2, kH / 2);
    EXPECT_GT(centre[2], 200);
    EXPECT_LT(centre[1], 60);

    // Another studio changes how the body is lit, not the recording.
    e->bind_env(*envmap::studio(Studio::halo));
    const auto halo = draw(*e, 0, in);
    EXPECT_NEAR(at(halo, kW / 2, kH / 2)[2], centre[2], 20);
    int changed = 0;
    for (size_t i = 0; i < soft.size(); ++i) changed += soft[i] != halo[i];
    EXPECT_GT(changed, 20);
}

TEST_F(EngineGpu, BackgroundPictureOfTheWrongSizeBecomesWhite) {
    EngineConfig c = config();
    c.background = BackgroundMode::image;
    c.background_image = BackgroundImage{2, 2, std::vector<uint8_t>(15)};
    auto e = make(c);
    EXPECT_FLOAT_EQ(e->scene().bg_image_aspect, 1.0f);
    const auto px = draw(*e, 0, input(0, 0, 255));
    const uint8_t* corner = at(px, 0, 0);
    EXPECT_GT(corner[0], 200);
    EXPECT_GT(corner[1], 200);
    EXPECT_GT(corner[2], 200);
}

TEST_F(EngineGpu, DeviceModelScreenShapeWinsOverTheRecordings) {
    // A frame picture whose screen hole is twice as tall as wide.
    std::vector<uint8_t> rgba(120 * 240 * 4, 40);
    auto made = model::DeviceModel::from_bezel(120, 240, rgba, {10, 20, 100, 200}, 8);
    ASSERT_TRUE(made.ok()) << made.error().text;
    auto shared = std::make_shared<const model::DeviceModel>(std::move(*made));
    ASSERT_FLOAT_EQ(shared->screen_aspect, 0.5f);

    struct Case {
        float recording;
        ScreenCrop crop;
    };
    // Wider: the middle quarter of its width; narrower: the middle of its height.
    const Case cases[] = {{2.0f, {0.375f, 0, 0.25f, 1}}, {0.25f, {0, 0.25f, 1, 0.5f}}, {0.5f, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        EngineConfig config = this->config();
        config.screen_aspect = c.recording;
        config.loaded_model = shared;
        auto e = make(config);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->scene().crop, c.crop) << c.recording;
        EXPECT_FLOAT_EQ(e->scene().screen_aspect, 0.5f);
        EXPECT_EQ(e->scene().dims, shared->dims);
    }
    EngineConfig config = this->config();
    config.loaded_model = shared;
    auto e = make(config);
    const auto px = draw(*e, 0, input(0, 0, 255));
    EXPECT_GT(at(px, kW / 2, kH / 2)[2], 200);
}

}  // namespace engine_gpu_test
