// One overlay over a studio light map, drawn on the software renderer: the
// picture is uploaded once a frame shows it, its piece's parameters written
// for the frame, and it lands where the parameters say, blended over the
// environment.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/envmap/Studio.h"
#include "engine/light/EnvTexture.h"
#include "engine/overlay/OverlayPicture.h"
#include "support/GpuDraw.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"

namespace overlay_picture_gpu_test {

using namespace engine;
using namespace engine::gpu;
using gpu_pixels::half_to_float;
using gpu_pixels::rgba16f_at;

namespace {

constexpr uint32_t kW = 128, kH = 64;

// 32 x 16: the left half opaque red, the right half green at half cover
// (premultiplied, as overlay pictures are).
overlay::OverlayLayer sign() {
    overlay::OverlayLayer l;
    l.width = 32;
    l.height = 16;
    l.size = 0.5f;
    l.start = 0.0;
    l.end = 5.0;
    l.x = 0.5f;
    l.y = 0.5f;
    std::vector<uint8_t> rgba;
    for (uint32_t y = 0; y < 16; ++y) {
        for (uint32_t x = 0; x < 32; ++x) {
            if (x < 16) rgba.insert(rgba.end(), {255, 0, 0, 255});
            else rgba.insert(rgba.end(), {0, 128, 0, 128});
        }
    }
    l.rgba = std::move(rgba);
    return l;
}

class OverlayPictureGpu : public GpuTest {
protected:
    BindGroupLayout overlay_layout() {
        return device().create_bind_group_layout(
            {"overlay",
             {BindGroupLayoutEntry::texture(0, ShaderStage::Fragment),
              BindGroupLayoutEntry::sampler(1, ShaderStage::Fragment),
              BindGroupLayoutEntry::uniform(2, ShaderStage::Vertex | ShaderStage::Fragment)}});
    }
    Sampler video_sampler() {
        SamplerDescriptor d;
        d.label = "video";
        d.mag_filter = FilterMode::Linear;
        d.min_filter = FilterMode::Linear;
        return device().create_sampler(d);
    }
};

}  // namespace

TEST_F(OverlayPictureGpu, OneOverlayOverAStudioMap) {
    // The environment, shown flat as the background.
    const auto map = envmap::studio(envmap::Studio::soft);
    const TextureView env = env_texture(device(), queue(), map->levels);
    const BindGroupLayout env_layout = device().create_bind_group_layout(
        {"env view",
         {BindGroupLayoutEntry::uniform(0, ShaderStage::Fragment), BindGroupLayoutEntry::texture(1, ShaderStage::Fragment),
          BindGroupLayoutEntry::sampler(2, ShaderStage::Fragment)}});
    const float lod[4] = {0, 0, 0, 0};
    const Buffer env_params = device().create_buffer_init({"env view", 16, BufferUsage::Uniform}, std::as_bytes(std::span(lod)));
    const BindGroup env_group = device().create_bind_group(
        {"env view", env_layout, {{0, BufferBinding{env_params}}, {1, env}, {2, env_sampler(device())}}});
    RenderPipelineDescriptor bg;
    bg.label = "env view";
    bg.layout = device().create_pipeline_layout({"env view", {env_layout}});
    bg.vertex.module = embedded_shader(device(), "fullscreen.vert");
    bg.fragment = FragmentState{embedded_shader(device(), "envmap_view.frag"), "main", {{TextureFormat::Rgba16Float}}};
    const RenderPipeline bg_pipeline = device().create_render_pipeline(bg);

    // The overlay: one kept layer (the empty one is dropped), on the GPU only
    // while it shows, with one piece.
    const OverlayResources res{device(), overlay_layout(), video_sampler()};
    overlay::OverlayLayer empty = sign();
    empty.width = 0;
    std::vector<GpuOverlay> overlays = kept_overlays({empty, sign()}, 4096);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_FALSE(overlays[0].draw);

    OverlayEntry e;
    e.x = 0.5f;
    e.y = 0.5f;
    const std::vector<std::optional<OverlayEntry>> entries = {e};
    const OverlayFrame frame{.t = 1.0, .aspect = float(kW) / kH};
    EXPECT_EQ(write_overlay_params(res, overlays, entries, frame), std::vector<bool>{true});
    ASSERT_TRUE(overlays[0].draw);
    ASSERT_EQ(overlays[0].draw->groups.size(), 1u);
    EXPECT_EQ(overlays[0].draw->params.label(), "overlay params");
    EXPECT_EQ(overlays[0].draw->groups[0].label(), "overlay");
    const std::vector<std::optional<OverlayEntry>> hidden = {std::nullopt};
    EXPECT_EQ(write_overlay_params(res, overlays, hidden, frame), std::vector<bool>{false});
    EXPECT_FALSE(overlays[0].draw);  // let go while it does not show
    write_overlay_params(res, overlays, entries, frame);
    ASSERT_TRUE(overlays[0].draw);

    const BindGroupLayout frame_layout =
        device().create_bind_group_layout({"frame", {BindGroupLayoutEntry::uniform(0, ShaderStage::Vertex)}});
    const float frame_values[20] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, float(kW), float(kH), 0, 0};
    const Buffer frame_buffer =
        device().create_buffer_init({"frame", sizeof frame_values, BufferUsage::Uniform}, std::as_bytes(std::span(frame_values)));
    const BindGroup frame_group = device().create_bind_group({"frame", frame_layout, {{0, BufferBinding{frame_buffer}}}});
    RenderPipelineDescriptor ov;
    ov.label = "overlay flat";
    ov.layout = device().create_pipeline_layout({"globals + overlay", {frame_layout, res.layout}});
    ov.vertex.module = embedded_shader(device(), "overlay_picture.vert");
    ov.fragment = FragmentState{embedded_shader(device(), "overlay_picture.frag"), "main",
                                {{TextureFormat::Rgba16Float, BlendState::premultiplied()}}};
    const RenderPipeline ov_pipeline = device().create_render_pipeline(ov);

    Texture target = device().create_texture(
        {"scene", {kW, kH}, 1, 1, TextureFormat::Rgba16Float, TextureUsage::RenderAttachment | TextureUsage::CopySrc});
    CommandEncoder encoder = device().create_command_encoder("overlay frame");
    {
        RenderPassEncoder pass = encoder.begin_render_pass({"scene", {{target.create_view()}}, std::nullopt});
        pass.set_pipeline(bg_pipeline);
        pass.set_bind_group(0, env_group);
        pass.draw(3);
        pass.set_pipeline(ov_pipeline);
        pass.set_bind_group(0, frame_group);
        for (const BindGroup& group : overlays[0].draw->groups) {
            pass.set_bind_group(1, group);
            pass.draw(6);
        }
    }
    gpu_draw::submit_and_wait(device(), encoder);
    const auto px = gpu_pixels::read_texture(device(), target);

    // The environment where the overlay is not: level 0 filtered at the pixel's centre.
    const auto level0 = [&](uint32_t x, uint32_t y, int c) { return half_to_float(map->levels[0][(size_t(y) * 512 + x) * 4 + c]); };
    const auto env_at = [&](uint32_t x, uint32_t y, int c) {
        // Pixel centres fall half way between texels 4x + 1 and 4x + 2 (and rows alike).
        return 0.25f * (level0(4 * x + 1, 4 * y + 1, c) + level0(4 * x + 2, 4 * y + 1, c) + level0(4 * x + 1, 4 * y + 2, c) +
                        level0(4 * x + 2, 4 * y + 2, c));
    };
    for (auto [x, y] : {std::pair{5u, 5u}, {120u, 60u}, {64u, 8u}, {20u, 32u}}) {
        for (int c = 0; c < 3; ++c) {
            const float want = env_at(x, y, c);
            EXPECT_NEAR(rgba16f_at(px, kW, x, y, c), want, 0.01f * want + 1e-3f) << x << "," << y << " " << c;
        }
    }
    // The overlay spans half the frame's height and, at aspect 2 with a
    // picture of aspect 2, half its width: x 32..96, y 16..48.
    EXPECT_EQ(rgba16f_at(px, kW, 40, 30, 0), 1.0f);
    EXPECT_EQ(rgba16f_at(px, kW, 40, 30, 1), 0.0f);
    EXPECT_EQ(rgba16f_at(px, kW, 40, 30, 2), 0.0f);
    const float cover = 128.0f / 255.0f;
    const float green = std::pow((128.0f / 255.0f + 0.055f) / 1.055f, 2.4f);
    for (int c = 0; c < 3; ++c) {
        const float want = (c == 1 ? green : 0.0f) + env_at(88, 34, c) * (1.0f - cover);
        EXPECT_NEAR(rgba16f_at(px, kW, 88, 34, c), want, 0.01f * want + 2e-3f) << c;
    }
    // Just outside its edges the environment shows.
    EXPECT_NEAR(rgba16f_at(px, kW, 30, 30, 0), env_at(30, 30, 0), 0.01f * env_at(30, 30, 0) + 1e-3f);
    EXPECT_NEAR(rgba16f_at(px, kW, 40, 14, 0), env_at(40, 14, 0), 0.01f * env_at(40, 14, 0) + 1e-3f);
}

}  // namespace overlay_picture_gpu_test
