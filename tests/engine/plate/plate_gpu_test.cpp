// A photographic scene frame on the software renderer with the plate's own
// resources: the room, one screen's recording mapped through its homography
// inside its matte, and the screen's glow tinted by the recording's mean.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/plate/Homography.h"
#include "engine/plate/Plate.h"
#include "support/GpuDraw.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"

namespace plate_gpu_test {

using namespace engine;
using namespace engine::gpu;
using namespace engine::plate;
using engine::plate::Vec4;  // not engine::Vec4, which another header may have declared
using gpu_pixels::rgba16f_at;

namespace {

constexpr uint32_t kW = 64, kH = 32;

float srgb_to_linear(uint8_t v) {
    const float c = v / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

class PlateGpu : public GpuTest {
protected:
    TextureView picture(const char* label, uint32_t w, uint32_t h, auto&& texel) {
        std::vector<uint8_t> px;
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                const std::array<uint8_t, 4> t = texel(x, y);
                px.insert(px.end(), t.begin(), t.end());
            }
        }
        Texture t = device().create_texture(
            {label, {w, h}, 1, 1, TextureFormat::Rgba8UnormSrgb, TextureUsage::TextureBinding | TextureUsage::CopyDst});
        queue().write_texture({t, 0, {}}, std::as_bytes(std::span(px)), {0, w * 4}, {w, h});
        return t.create_view();
    }

    TextureView target(const std::string& label, uint32_t w, uint32_t h, TextureFormat format) {
        return device()
            .create_texture({label, {w, h}, 1, 1, format,
                             TextureUsage::RenderAttachment | TextureUsage::TextureBinding | TextureUsage::CopySrc})
            .create_view();
    }

    void full_screen(CommandEncoder& encoder, const TextureView& out, LoadOp load, const RenderPipeline& pipeline,
                     const std::vector<BindGroup>& groups) {
        RenderPassEncoder pass = encoder.begin_render_pass({"plate pass", {{out, std::nullopt, load}}, std::nullopt});
        pass.set_pipeline(pipeline);
        for (uint32_t i = 0; i < groups.size(); ++i) pass.set_bind_group(i, groups[i]);
        pass.draw(3);
    }
};

}  // namespace

TEST_F(PlateGpu, RoomScreenAndGlow) {
    const FrameLayouts frame{
        device().create_bind_group_layout(
            {"globals",
             {BindGroupLayoutEntry::uniform(0, ShaderStage::Vertex | ShaderStage::Fragment),
              BindGroupLayoutEntry::texture(1, ShaderStage::Fragment), BindGroupLayoutEntry::sampler(2, ShaderStage::Fragment),
              BindGroupLayoutEntry::texture(3, ShaderStage::Fragment)}}),
        device().create_bind_group_layout(
            {"video",
             {BindGroupLayoutEntry::texture(0, ShaderStage::Fragment), BindGroupLayoutEntry::sampler(1, ShaderStage::Fragment),
              BindGroupLayoutEntry::texture(2, ShaderStage::Fragment), BindGroupLayoutEntry::texture(3, ShaderStage::Fragment)}})};
    const Plate plate = make_plate(device(), frame, [&](const std::string& l, uint32_t w, uint32_t h, TextureFormat f) {
        return target(l, w, h, f);
    });
    for (uint32_t i = 0; i < kSlotCount; ++i) {
        EXPECT_EQ(plate.buffers[i].size(), 112u);
        EXPECT_EQ(plate.buffers[i].label(), "plate screen");
        EXPECT_EQ(plate.averages[i].texture().label(), "recording average");
        EXPECT_EQ(plate.averages[i].size(), (Extent{1, 1}));
        EXPECT_EQ(plate.groups[i].label(), "plate screen");
    }
    EXPECT_EQ(plate.room.label(), "plate");
    EXPECT_EQ(plate.average.label(), "recording average");
    EXPECT_EQ(plate.screen.label(), "plate screen");

    SamplerDescriptor sd;
    sd.label = "video";
    sd.mag_filter = FilterMode::Linear;
    sd.min_filter = FilterMode::Linear;
    const Sampler sampler = device().create_sampler(sd);
    const TextureView black = target("black", 1, 1, TextureFormat::Rgba16Float);
    const Buffer globals = device().create_buffer({"globals", 1936, BufferUsage::Uniform | BufferUsage::CopyDst});
    const BindGroup globals_group = device().create_bind_group(
        {"globals", frame.globals, {{0, BufferBinding{globals}}, {1, black}, {2, sampler}, {3, black}}});
    const auto video = [&](const TextureView& a, const TextureView& b, const TextureView& c) {
        return device().create_bind_group({"video", frame.video, {{0, a}, {1, sampler}, {2, b}, {3, c}}});
    };

    // A dark grey room; one screen whose matte covers the middle of the plate;
    // a recording red on its left half and blue on its right; a grey glow.
    const TextureView room = picture("plate", kW, kH, [](uint32_t, uint32_t) { return std::array<uint8_t, 4>{64, 64, 64, 255}; });
    const TextureView matte = picture("matte", kW, kH, [](uint32_t x, uint32_t y) {
        const uint8_t g = (x >= 16 && x < 48 && y >= 8 && y < 24) ? 255 : 0;
        return std::array<uint8_t, 4>{0, g, 0, 255};
    });
    const TextureView recording = picture("recording", 16, 16, [](uint32_t x, uint32_t) {
        return x < 8 ? std::array<uint8_t, 4>{255, 0, 0, 255} : std::array<uint8_t, 4>{0, 0, 255, 255};
    });
    const TextureView glow = picture("glow", kW, kH, [](uint32_t, uint32_t) { return std::array<uint8_t, 4>{128, 128, 128, 255}; });
    const TextureView scene = target("linear scene", kW, kH, TextureFormat::Rgba16Float);

    const Vec4 whole = {0, 0, 1, 1};
    write_slot(queue(), plate, kRoomSlot, room_params(whole));
    const auto h = homography({0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f, 0.75f});
    ASSERT_TRUE(h);
    write_slot(queue(), plate, 0,
               screen_params(*h, {.index = 0, .count = 1, .aspect = 2.0f, .brightness = 1.0f, .spill_gain = 2.0f,
                                  .glow = true, .view = whole, .crop = whole}));

    CommandEncoder encoder = device().create_command_encoder("plate frame");
    full_screen(encoder, scene, LoadOp::Clear, plate.room, {globals_group, video(room, black, black), plate.groups[kRoomSlot]});
    full_screen(encoder, plate.averages[0], LoadOp::Clear, plate.average, {globals_group, video(recording, black, black)});
    full_screen(encoder, scene, LoadOp::Load, plate.screen, {globals_group, video(recording, matte, glow), plate.groups[0]});
    gpu_draw::submit_and_wait(device(), encoder);

    const auto mean = gpu_pixels::read_texture(device(), plate.averages[0].texture());
    EXPECT_NEAR(rgba16f_at(mean, 1, 0, 0, 0), 0.5f, 1e-3f);
    EXPECT_NEAR(rgba16f_at(mean, 1, 0, 0, 1), 0.0f, 1e-3f);
    EXPECT_NEAR(rgba16f_at(mean, 1, 0, 0, 2), 0.5f, 1e-3f);

    const auto px = gpu_pixels::read_texture(device(), scene.texture());
    const float base = srgb_to_linear(64);
    const float code = 128.0f / 255.0f;
    const float spill = code * code * 2.0f * 0.5f;  // glow squared x gain x the mean's red and blue
    const auto expect_px = [&](uint32_t x, uint32_t y, float r, float g, float b) {
        EXPECT_NEAR(rgba16f_at(px, kW, x, y, 0), r, 0.01f) << x << "," << y;
        EXPECT_NEAR(rgba16f_at(px, kW, x, y, 1), g, 0.01f) << x << "," << y;
        EXPECT_NEAR(rgba16f_at(px, kW, x, y, 2), b, 0.01f) << x << "," << y;
        EXPECT_EQ(rgba16f_at(px, kW, x, y, 3), 1.0f) << x << "," << y;
    };
    expect_px(4, 4, base + spill, base, base + spill);              // room and glow only
    expect_px(22, 16, base + 1.0f + spill, base, base + spill);     // the recording's left half
    expect_px(42, 16, base + spill, base, base + 1.0f + spill);     // its right half
    expect_px(32, 28, base + spill, base, base + spill);            // below the matte
}

}  // namespace plate_gpu_test
