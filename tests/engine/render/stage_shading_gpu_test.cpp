// The desk stage's shader on its own: one triangle of one material filling a
// small half-float target, with a light depth map that shadows everything.
#include <gtest/gtest.h>

#include <array>

#include "engine/geometry/Mesh.h"
#include "engine/gpu/Shaders.h"
#include "engine/scene/Globals.h"
#include "support/GpuDraw.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"

namespace stage_shading_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

constexpr uint32_t kSize = 16;

class StageShading : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        using E = BindGroupLayoutEntry;
        const ShaderStage both = ShaderStage::Vertex | ShaderStage::Fragment, fs = ShaderStage::Fragment;
        globals_layout_ = device().create_bind_group_layout(
            {"globals", {E::uniform(0, both), E::texture(1, fs), E::sampler(2, fs), E::texture(3, fs)}});
        video_layout_ = device().create_bind_group_layout(
            {"video", {E::texture(0, fs), E::sampler(1, fs), E::texture(2, fs), E::texture(3, fs)}});
        shadow_layout_ = device().create_bind_group_layout(
            {"3d shadow map",
             {E::texture(0, fs, TextureSampleType::Depth), E::sampler(1, fs, SamplerBindingType::Comparison)}});
        g_.resolution = {kSize, kSize, 1.0f / kSize, 1.0f / kSize};
        g_.cam_pos = {0, 0, 5, 1};
        g_.light_dir = {0, 0, 1, 0};
        g_.env = {1, 0, 0, 0};
        g_.bg_top = g_.bg_bottom = {0.2f, 0.2f, 0.2f, 1};
        g_.model = Mat4::translate({0, 0, -2});
    }

    // A size x size picture of one grey value.
    TextureView flat(float value, uint32_t size = 1) {
        Texture t = device().create_texture({"flat", {size, size}, 1, 1, TextureFormat::Rgba8UnormSrgb,
                                             TextureUsage::TextureBinding | TextureUsage::CopyDst});
        const uint8_t v = static_cast<uint8_t>(value * 255);
        std::vector<uint8_t> px;
        for (uint32_t i = 0; i < size * size; ++i) px.insert(px.end(), {v, v, v, 255});
        queue().write_texture({t}, std::as_bytes(std::span(px)), {0, size * 4}, {size, size});
        return t.create_view();
    }

    // The light's depth map, everywhere at depth 0: every point behind it.
    TextureView dark_shadow_map(CommandEncoder& encoder) {
        Texture t = device().create_texture({"3d shadow map", {64, 64}, 1, 1, TextureFormat::Depth32Float,
                                             TextureUsage::RenderAttachment | TextureUsage::TextureBinding});
        encoder.begin_render_pass({"clear", {}, RenderPassDepthStencilAttachment{t.create_view(), LoadOp::Clear,
                                                                                  StoreOp::Store, 0.0f}});
        return t.create_view();
    }

    RenderPipeline make_pipeline() {
        RenderPipelineDescriptor d;
        d.label = "stage";
        d.layout = device().create_pipeline_layout({"stage", {globals_layout_, video_layout_, shadow_layout_}});
        d.vertex.module = embedded_shader(device(), "vs_stage.vert");
        d.vertex.buffers = {{56,
                             {{VertexFormat::Float32x3, 0, 0},
                              {VertexFormat::Float32x3, 12, 1},
                              {VertexFormat::Float32x2, 24, 2},
                              {VertexFormat::Float32, 32, 3},
                              {VertexFormat::Float32x3, 36, 4},
                              {VertexFormat::Float32x2, 48, 5}}}};
        d.fragment = FragmentState{embedded_shader(device(), "fs_stage.frag"), "main",
                                   {{TextureFormat::Rgba16Float, std::nullopt}}};
        return device().create_render_pipeline(d);
    }

    // A triangle of `material` over the whole target; the texels back.
    std::vector<std::byte> draw(float material, float occlusion = 1) {
        if (!pipeline_) pipeline_ = make_pipeline();
        const RenderPipeline& pipeline = *pipeline_;

        std::array<mesh::Vertex, 3> tri{};
        const mesh::Vec3 corners[3] = {{-1, -1, 0.5f}, {3, -1, 0.5f}, {-1, 3, 0.5f}};
        for (int i = 0; i < 3; ++i) tri[i] = {corners[i], {0, 0, 1}, {0.5f, 0.5f}, material, {}, {}};
        const Buffer vertices = device().create_buffer_init({"triangle", sizeof(tri), BufferUsage::Vertex},
                                                            std::as_bytes(std::span(tri)));

        Buffer globals = device().create_buffer({"globals", sizeof(Globals), BufferUsage::Uniform | BufferUsage::CopyDst});
        queue().write_buffer(globals, 0, std::as_bytes(std::span(&g_, 1)));
        const Sampler linear = device().create_sampler({"linear", AddressMode::ClampToEdge, AddressMode::ClampToEdge,
                                                        AddressMode::ClampToEdge, FilterMode::Linear,
                                                        FilterMode::Linear});
        const Sampler comparison =
            device().create_sampler({"comparison", AddressMode::ClampToEdge, AddressMode::ClampToEdge,
                                     AddressMode::ClampToEdge, FilterMode::Linear, FilterMode::Linear,
                                     FilterMode::Nearest, 0, 32, CompareFunction::LessEqual});
        const TextureView grey = flat(0.5f);
        const BindGroup g0 = device().create_bind_group(
            {"globals", globals_layout_, {{0, BufferBinding{globals}}, {1, grey}, {2, linear}, {3, flat(occlusion, kSize)}}});
        const BindGroup g1 = device().create_bind_group({"video", video_layout_, {{0, grey}, {1, linear}, {2, grey}, {3, grey}}});

        Texture target = device().create_texture({"target", {kSize, kSize}, 1, 1, TextureFormat::Rgba16Float,
                                                  TextureUsage::RenderAttachment | TextureUsage::CopySrc});
        CommandEncoder encoder = device().create_command_encoder("test");
        const BindGroup g2 = device().create_bind_group(
            {"3d shadow map", shadow_layout_, {{0, dark_shadow_map(encoder)}, {1, comparison}}});
        {
            RenderPassEncoder pass = encoder.begin_render_pass(
                {"stage", {{target.create_view(), std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 0}}},
                 std::nullopt});
            pass.set_pipeline(pipeline);
            pass.set_bind_group(0, g0);
            pass.set_bind_group(1, g1);
            pass.set_bind_group(2, g2);
            pass.set_vertex_buffer(0, vertices);
            pass.draw(3);
        }
        gpu_draw::submit_and_wait(device(), encoder);
        return gpu_pixels::read_texture(device(), target);
    }

    static float at(const std::vector<std::byte>& t, uint32_t x, uint32_t y, int c) {
        return gpu_pixels::rgba16f_at(t, kSize, x, y, c);
    }
    static float luminance(const std::vector<std::byte>& t) {
        float sum = 0;
        for (uint32_t y = 0; y < kSize; ++y)
            for (uint32_t x = 0; x < kSize; ++x) sum += at(t, x, y, 0) + at(t, x, y, 1) + at(t, x, y, 2);
        return sum;
    }

    Globals g_{};
    std::optional<RenderPipeline> pipeline_;
    BindGroupLayout globals_layout_, video_layout_, shadow_layout_;
};

constexpr float kLampGlow = 14, kDesk = 0, kWall = 1;

}  // namespace

TEST_F(StageShading, LampGlowIgnoresLightOcclusionAndGrading) {
    struct Case {
        float kind, mood, gain;
    };
    for (const Case c : {Case{2, 0, 3.40f}, Case{3, 0, 1.85f}, Case{5, 0, 3.40f}, Case{1, 1, 1.25f},
                         Case{1, 2, 3.00f}, Case{6, 3, 4.00f}}) {
        g_.stage = {c.kind, -3.8f, c.mood, 1};
        const auto t = draw(kLampGlow, 0.2f);
        for (auto [x, y] : {std::pair{0u, 0u}, {8u, 8u}, {15u, 3u}}) {
            EXPECT_NEAR(at(t, x, y, 0), 1.00f * c.gain, 0.01f) << c.kind << " " << c.mood;
            EXPECT_NEAR(at(t, x, y, 1), 0.74f * c.gain, 0.01f) << c.kind << " " << c.mood;
            EXPECT_NEAR(at(t, x, y, 2), 0.40f * c.gain, 0.01f) << c.kind << " " << c.mood;
            EXPECT_EQ(at(t, x, y, 3), 1.0f);
        }
    }
}

TEST_F(StageShading, PointsOutsideTheLightsViewAreLit) {
    g_.stage = {3, -3.8f, 3, 0};  // oak at night: the key light casts the shadow
    g_.light_vp = Mat4::scale(0.5f);  // the desk inside the map, every texel in front of it
    const float shadowed = luminance(draw(kDesk));
    g_.light_vp = Mat4::translate({0, 0, 2});  // beyond the map's depth range
    const float lit = luminance(draw(kDesk));
    EXPECT_GT(lit, shadowed * 1.2f);
}

TEST_F(StageShading, WallsTakeLessOcclusionThanTheDesk) {
    g_.stage = {3, -3.8f, 1, 0};
    g_.light_vp = Mat4::translate({0, 0, 2});
    const float wall = luminance(draw(kWall, 0)) / luminance(draw(kWall, 1));
    const float desk = luminance(draw(kDesk, 0)) / luminance(draw(kDesk, 1));
    // Darkened by 0.62 and 0.92 of the way before the grade's curve.
    EXPECT_GT(wall, desk * 2);
    EXPECT_LT(desk, 0.3f);
}

}  // namespace stage_shading_gpu_test
