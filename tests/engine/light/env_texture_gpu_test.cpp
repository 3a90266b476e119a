// The environment texture on the software renderer: every level of a map
// arrives texel for texel in its mip level, and the sampler wraps around the
// horizon but not over the poles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/light/EnvTexture.h"
#include "support/GpuDraw.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"

namespace env_texture_gpu_test {

using namespace engine;
using namespace engine::gpu;
using gpu_pixels::half_to_float;
using gpu_pixels::rgba16f_at;

namespace {

// Distinct, finite half floats per level, texel and channel.
EnvLevels pattern() {
    EnvLevels levels;
    for (int i = 0; i < envmap::kLevelCount; ++i) {
        const size_t n = size_t(512 >> i) * (256 >> i);
        for (size_t k = 0; k < n; ++k) {
            levels[i].push_back(uint16_t(0x3000 + (k * 7 + i * 131) % 0x1000));
            levels[i].push_back(uint16_t(0x3400 + (k * 3 + i * 17) % 0x1000));
            levels[i].push_back(uint16_t(0x2C00 + (k + i * 5) % 0x1000));
            levels[i].push_back(0x3C00);
        }
    }
    return levels;
}

class EnvTextureGpu : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        layout_ = device().create_bind_group_layout(
            {"env view",
             {BindGroupLayoutEntry::uniform(0, ShaderStage::Fragment),
              BindGroupLayoutEntry::texture(1, ShaderStage::Fragment),
              BindGroupLayoutEntry::sampler(2, ShaderStage::Fragment)}});
        RenderPipelineDescriptor d;
        d.label = "env view";
        d.layout = device().create_pipeline_layout({"env view", {layout_}});
        d.vertex.module = embedded_shader(device(), "fullscreen.vert");
        d.fragment = FragmentState{embedded_shader(device(), "envmap_view.frag"), "main",
                                   {{TextureFormat::Rgba16Float, std::nullopt}}};
        pipeline_ = device().create_render_pipeline(d);
    }

    // Level `lod` of the environment drawn flat into a w x h picture.
    std::vector<std::byte> view(const TextureView& env, const Sampler& sampler, float lod, uint32_t w, uint32_t h) {
        Buffer params = device().create_buffer({"env view", 16, BufferUsage::Uniform | BufferUsage::CopyDst});
        const float p[4] = {lod, 0, 0, 0};
        queue().write_buffer(params, 0, std::as_bytes(std::span(p)));
        BindGroup group = device().create_bind_group({"env view", layout_, {{0, BufferBinding{params}}, {1, env}, {2, sampler}}});
        Texture target = device().create_texture({"env target", {w, h}, 1, 1, TextureFormat::Rgba16Float,
                                                  TextureUsage::RenderAttachment | TextureUsage::CopySrc});
        CommandEncoder encoder = device().create_command_encoder("env view");
        {
            RenderPassEncoder pass = encoder.begin_render_pass({"env view", {{target.create_view()}}, std::nullopt});
            pass.set_pipeline(pipeline_);
            pass.set_bind_group(0, group);
            pass.draw(3);
        }
        gpu_draw::submit_and_wait(device(), encoder);
        return gpu_pixels::read_texture(device(), target);
    }

    BindGroupLayout layout_;
    RenderPipeline pipeline_;
};

}  // namespace

TEST_F(EnvTextureGpu, EveryLevelArrivesTexelForTexel) {
    const EnvLevels levels = pattern();
    const TextureView env = env_texture(device(), queue(), levels);
    EXPECT_EQ(env.mip_level_count(), 7u);
    EXPECT_EQ(env.size(), (Extent{512, 256}));
    const Sampler sampler = env_sampler(device());
    for (int i = 0; i < envmap::kLevelCount; ++i) {
        const uint32_t w = 512 >> i, h = 256 >> i;
        // Texel centres of a picture of the level's own size read single texels.
        const auto got = view(env, sampler, float(i), w, h);
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                for (int c = 0; c < 3; ++c) {
                    const uint16_t want = levels[i][(size_t(y) * w + x) * 4 + c];
                    ASSERT_EQ(rgba16f_at(got, w, x, y, c), half_to_float(want)) << "level " << i << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(EnvTextureGpu, SamplerWrapsTheHorizonAndClampsThePoles) {
    const EnvLevels levels = pattern();
    const TextureView env = env_texture(device(), queue(), levels);
    // Level 6 is 8 x 4; drawn 16 x 8, the first column lies a quarter texel
    // left of texel 0 and the first row a quarter texel above row 0.
    const auto got = view(env, env_sampler(device()), 6.0f, 16, 8);
    const auto texel = [&](uint32_t x, uint32_t y, int c) { return half_to_float(levels[6][(size_t(y) * 8 + x) * 4 + c]); };
    for (int c = 0; c < 3; ++c) {
        const float wrapped = 0.25f * texel(7, 0, c) + 0.75f * texel(0, 0, c);
        EXPECT_NEAR(rgba16f_at(got, 16, 0, 0, c), wrapped, 0.01f * wrapped) << c;
        const float bottom = 0.75f * texel(7, 3, c) + 0.25f * texel(0, 3, c);
        EXPECT_NEAR(rgba16f_at(got, 16, 15, 7, c), bottom, 0.01f * bottom) << c;
    }
}

TEST_F(EnvTextureGpu, GlobalsBindGroupTakesTheEnvironment) {
    const BindGroupLayout globals = device().create_bind_group_layout(
        {"globals",
         {BindGroupLayoutEntry::uniform(0, ShaderStage::Vertex | ShaderStage::Fragment),
          BindGroupLayoutEntry::texture(1, ShaderStage::Fragment), BindGroupLayoutEntry::sampler(2, ShaderStage::Fragment),
          BindGroupLayoutEntry::texture(3, ShaderStage::Fragment)}});
    const Buffer uniforms = device().create_buffer({"globals", 1936, BufferUsage::Uniform | BufferUsage::CopyDst});
    const Texture occlusion = device().create_texture(
        {"occlusion", {4, 4}, 1, 1, TextureFormat::R8Unorm, TextureUsage::TextureBinding | TextureUsage::RenderAttachment});
    const EnvBinding env{env_texture(device(), queue(), pattern()), env_sampler(device()), occlusion.create_view()};
    const BindGroup group = globals_bind_group(device(), globals, uniforms, env);
    EXPECT_EQ(group.label(), "globals");
    EXPECT_EQ(globals_bind_group(device(), globals, uniforms, env, "extra globals 0").label(), "extra globals 0");
}

TEST_F(EnvTextureGpu, LevelsOfTheWrongSizeAreAFault) {
    EnvLevels levels = pattern();
    levels[3].resize(levels[3].size() - 4);
    EXPECT_THROW(env_texture(device(), queue(), levels), Fault);
}

}  // namespace env_texture_gpu_test
