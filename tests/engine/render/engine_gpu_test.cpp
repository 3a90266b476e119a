// The engine on the software renderer: construction, one frame, and where
// the device shows in it.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/Engine.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"

using namespace engine;
using namespace engine::gpu;

namespace {

constexpr uint32_t kW = 64, kH = 64;

class EngineGpu : public GpuTest {
protected:
    std::unique_ptr<Engine> make(EngineConfig c) {
        auto e = Engine::with_device(device(), std::move(c));
        EXPECT_TRUE(e.ok()) << (e.ok() ? "" : e.error().display());
        return e.ok() ? std::move(*e) : nullptr;
    }

    EngineConfig config() {
        EngineConfig c;
        c.width = kW;
        c.height = kH;
        c.screen_aspect = 0.5f;
        c.msaa = 1;
        c.bg_top = {0.36f, 0.42f, 0.98f};
        c.bg_bottom = {0.09f, 0.07f, 0.25f};
        c.preset = motion::Preset::Static;
        return c;
    }

    Texture solid_input(uint8_t b, uint8_t g, uint8_t r) {
        Texture t = device().create_texture(
            {"input", {16, 32}, 1, 1, TextureFormat::Bgra8UnormSrgb, TextureUsage::TextureBinding | TextureUsage::CopyDst});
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

    Texture output(TextureFormat f = TextureFormat::Bgra8UnormSrgb) {
        return device().create_texture({"output", {kW, kH}, 1, 1, f,
                                        TextureUsage::RenderAttachment | TextureUsage::TextureBinding |
                                            TextureUsage::CopySrc});
    }
};

}  // namespace

TEST_F(EngineGpu, BuildsEveryPipelineInOrder) {
    auto e = make(config());
    ASSERT_TRUE(e);
    const std::vector<std::string> expected = {
        "bg",           "shadow",          "stage",           "stage depth",         "shadow map device",
        "shadow map stage", "phone",       "device depth",    "fs_occlusion",        "fs_occlusion_smooth",
        "screen",       "reflection body", "reflection screen", "overlay flat",      "overlay scene",
        "device picture", "device picture reflection", "device picture shadow", "downsample", "final",
        "front titles", "face cam"};
    EXPECT_EQ(e->pipelines().labels(), expected);
}

TEST_F(EngineGpu, RendersRecordingOnTheScreen) {
    auto e = make(config());
    ASSERT_TRUE(e);
    Texture in = solid_input(0, 0, 255);
    Texture out = output();
    ASSERT_TRUE(e->render(0, in.create_view(), out.create_view()).ok());
    ASSERT_TRUE(e->wait().ok());
    auto px = gpu_pixels::read_texture(device(), out);
    auto at = [&](uint32_t x, uint32_t y) { return reinterpret_cast<const uint8_t*>(px.data()) + (y * kW + x) * 4; };
    const uint8_t* c = at(kW / 2, kH / 2);
    std::printf("centre %d %d %d %d\n", c[0], c[1], c[2], c[3]);
    const uint8_t* k = at(1, 1);
    std::printf("corner %d %d %d %d\n", k[0], k[1], k[2], k[3]);
    for (uint32_t y = 0; y < kH; y += 4) {
        for (uint32_t x = 0; x < kW; x += 2) {
            const uint8_t* p = at(x, y);
            std::printf("%c", p[2] > 200 && p[1] < 80 ? 'R' : (p[2] < 60 && p[1] < 60 && p[0] < 60 ? '#' : '.'));
        }
        std::printf("\n");
    }
}
