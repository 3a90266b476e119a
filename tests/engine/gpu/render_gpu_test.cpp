// End to end on the software renderer: pipelines from the built-in shaders
// draw into the engine's target formats, and what comes back is checked texel
// by texel, including which way up the picture is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "support/GpuDraw.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"

namespace render_gpu_test {

using namespace engine::gpu;
using namespace gpu_draw;
using namespace gpu_pixels;

namespace {

constexpr uint32_t kSize = 64;

class RenderGpu : public GpuTest {
protected:
    Texture msaa_target(TextureFormat format) {
        return device().create_texture({"msaa color", {kSize, kSize}, 1, 4, format, TextureUsage::RenderAttachment});
    }
    // A kSize x kSize target to resolve into and read back.
    Texture resolve_target(TextureFormat format) {
        return device().create_texture(
            {"target",
             {kSize, kSize},
             1,
             1,
             format,
             TextureUsage::RenderAttachment | TextureUsage::TextureBinding | TextureUsage::CopySrc});
    }
    // The gradient drawn four-sampled and resolved into a kSize x kSize target.
    std::vector<std::byte> render_gradient(TextureFormat format) {
        Texture msaa = msaa_target(format);
        Texture target = resolve_target(format);
        RenderPipeline pipeline = gradient_pipeline(device(), format, 4);

        CommandEncoder encoder = device().create_command_encoder("gradient");
        {
            RenderPassColorAttachment color{
                msaa.create_view(), target.create_view(), LoadOp::Clear, StoreOp::Discard, {1, 0, 1, 1}};
            RenderPassEncoder pass = encoder.begin_render_pass({"gradient", {color}, std::nullopt});
            pass.set_pipeline(pipeline);
            pass.draw(3);
        }
        submit_and_wait(device(), encoder);
        return read_texture(device(), target);
    }
};

// Texel centres: u = (x + 0.5) / 64 and v = (y + 0.5) / 64, exact in half floats.
double centre(uint32_t i) { return (i + 0.5) / kSize; }

}  // namespace

TEST_F(RenderGpu, GradientResolvesIntoHalfFloatTarget) {
    const auto texels = render_gradient(TextureFormat::Rgba16Float);
    for (uint32_t y = 0; y < kSize; ++y) {
        for (uint32_t x = 0; x < kSize; ++x) {
            ASSERT_NEAR(rgba16f_at(texels, kSize, x, y, 0), centre(x), 1e-3) << x << "," << y;
            ASSERT_NEAR(rgba16f_at(texels, kSize, x, y, 1), centre(y), 1e-3) << x << "," << y;
            ASSERT_EQ(rgba16f_at(texels, kSize, x, y, 2), 0.25f) << x << "," << y;
            ASSERT_EQ(rgba16f_at(texels, kSize, x, y, 3), 1.0f) << x << "," << y;
        }
    }
    // Row 0 is the top of the picture, where the gradient's v starts.
    EXPECT_LT(rgba16f_at(texels, kSize, 0, 0, 1), rgba16f_at(texels, kSize, 0, kSize - 1, 1));
}

TEST_F(RenderGpu, GradientIsSrgbEncodedInBgraTarget) {
    ASSERT_EQ(srgb_encode_8bit(0.25), 137);  // linear 0.25 is sRGB 0.537
    const auto texels = render_gradient(TextureFormat::Bgra8UnormSrgb);
    for (uint32_t y = 0; y < kSize; ++y) {
        for (uint32_t x = 0; x < kSize; ++x) {
            const auto* p = reinterpret_cast<const uint8_t*>(texels.data()) + (y * kSize + x) * 4;
            ASSERT_EQ(p[0], 137) << x << "," << y;  // blue
            ASSERT_NEAR(p[1], srgb_encode_8bit(centre(y)), 1) << x << "," << y;
            ASSERT_NEAR(p[2], srgb_encode_8bit(centre(x)), 1) << x << "," << y;
            ASSERT_EQ(p[3], 255) << x << "," << y;
        }
    }
}

// A counter-clockwise triangle in the upper-left of clip space (y up) must
// land in the top-left of the picture; a clockwise one is culled as a back
// face. Four samples a pixel give its diagonal edge partial coverage.
TEST_F(RenderGpu, ClipSpaceYUpLandsAtTheTopAndBackFacesAreCulled) {
    const Vertex vertices[] = {
        {{-1, 1, 0}, {1, 1, 1, 1}}, {{-1, 0, 0}, {1, 1, 1, 1}}, {{0, 1, 0}, {1, 1, 1, 1}},   // front
        {{0, 0, 0}, {1, 1, 1, 1}},  {{1, 0, 0}, {1, 1, 1, 1}},  {{0, -1, 0}, {1, 1, 1, 1}},  // back
    };
    const uint32_t indices[] = {0, 1, 2, 3, 4, 5};
    Buffer vbuf = vertex_buffer(device(), vertices);
    Buffer ibuf = device().create_buffer_init({"indices", sizeof(indices), BufferUsage::Index},
                                              std::as_bytes(std::span(indices)));
    Mesh mesh = mesh_pipeline(device(), {.samples = 4, .cull = CullMode::Back});
    Texture msaa = device().create_texture(
        {"msaa color", {kSize, kSize}, 1, 4, TextureFormat::Rgba16Float, TextureUsage::RenderAttachment});
    Texture target = device().create_texture({"target",
                                              {kSize, kSize},
                                              1,
                                              1,
                                              TextureFormat::Rgba16Float,
                                              TextureUsage::RenderAttachment | TextureUsage::CopySrc});

    CommandEncoder encoder = device().create_command_encoder("triangles");
    {
        RenderPassEncoder pass = encoder.begin_render_pass(
            {"triangles", {{msaa.create_view(), target.create_view(), LoadOp::Clear, StoreOp::Discard, {}}}, {}});
        pass.set_pipeline(mesh.pipeline);
        pass.set_bind_group(0, mesh.params);
        pass.set_vertex_buffer(0, vbuf);
        pass.set_index_buffer(ibuf, IndexFormat::Uint32);
        pass.draw_indexed(6);
    }
    submit_and_wait(device(), encoder);
    const auto texels = read_texture(device(), target);
    auto red = [&](uint32_t x, uint32_t y) { return rgba16f_at(texels, kSize, x, y, 0); };

    EXPECT_EQ(red(2, 2), 1.0f);    // top-left: the front face
    EXPECT_EQ(red(2, 60), 0.0f);   // bottom-left: where a y-down picture would put it
    EXPECT_EQ(red(60, 2), 0.0f);   // top-right
    EXPECT_EQ(red(40, 40), 0.0f);  // bottom-right: the culled back face
    int partial = 0;
    for (uint32_t y = 0; y < kSize; ++y) {
        for (uint32_t x = 0; x < kSize; ++x) {
            const float v = red(x, y);
            ASSERT_EQ(v * 4, std::round(v * 4)) << x << "," << y << " is not a whole number of samples";
            if (v > 0 && v < 1) ++partial;
            if (x + y > 34) {
                ASSERT_EQ(v, 0.0f) << x << "," << y;
            }
        }
    }
    EXPECT_GT(partial, 0);
}

TEST_F(RenderGpu, DepthTestKeepsTheNearerSurfaceAndBiasPushesDepthBack) {
    const auto quad = [](float z, float r, float g) {
        std::vector<Vertex> v;
        for (auto [x, y] : {std::pair{-1.f, 1.f}, {-1.f, -3.f}, {3.f, 1.f}}) v.push_back({{x, y, z}, {r, g, 0, 1}});
        return v;
    };
    std::vector<Vertex> vertices = quad(0.25f, 1, 0);               // near, red, drawn first
    for (const auto& v : quad(0.75f, 0, 1)) vertices.push_back(v);  // far, green
    Buffer vbuf = vertex_buffer(device(), vertices);

    struct Case {
        const char* name;
        DepthStencilState depth;
    };
    const Case cases[] = {
        {"plain", {TextureFormat::Depth32Float, true, CompareFunction::Less}},
        {"biased", {TextureFormat::Depth32Float, true, CompareFunction::Less, 2, 1.8f}},
    };
    float depths[2];
    for (int i = 0; i < 2; ++i) {
        Mesh mesh = mesh_pipeline(device(), {.depth = cases[i].depth});
        Texture color = device().create_texture({"color",
                                                 {8, 8},
                                                 1,
                                                 1,
                                                 TextureFormat::Rgba16Float,
                                                 TextureUsage::RenderAttachment | TextureUsage::CopySrc});
        Texture depth = device().create_texture({"depth",
                                                 {8, 8},
                                                 1,
                                                 1,
                                                 TextureFormat::Depth32Float,
                                                 TextureUsage::RenderAttachment | TextureUsage::CopySrc});
        CommandEncoder encoder = device().create_command_encoder("depth");
        {
            RenderPassEncoder pass =
                encoder.begin_render_pass({"depth",
                                           {{.view = color.create_view()}},
                                           RenderPassDepthStencilAttachment{.view = depth.create_view()}});
            pass.set_pipeline(mesh.pipeline);
            pass.set_bind_group(0, mesh.params);
            pass.set_vertex_buffer(0, vbuf);
            pass.draw(6);
        }
        submit_and_wait(device(), encoder);
        const auto c = read_texture(device(), color);
        EXPECT_EQ(rgba16f_at(c, 8, 3, 3, 0), 1.0f) << cases[i].name;
        EXPECT_EQ(rgba16f_at(c, 8, 3, 3, 1), 0.0f) << cases[i].name;
        const auto d = read_texture(device(), depth);
        std::memcpy(&depths[i], d.data() + (3 * 8 + 3) * 4, 4);
    }
    EXPECT_EQ(depths[0], 0.25f);
    EXPECT_GT(depths[1], 0.25f);
    EXPECT_LT(depths[1], 0.2501f);
}

}  // namespace render_gpu_test

namespace render_gpu_test {

// A pass over part of its attachments clears, draws and resolves only that
// part: what an earlier pass put in the resolve target around it stays.
TEST_F(RenderGpu, ARenderAreaLeavesTheRestOfTheResolveTargetAsItWas) {
    const TextureFormat format = TextureFormat::Rgba16Float;
    Texture msaa = msaa_target(format);
    Texture target = resolve_target(format);
    RenderPipeline pipeline = gradient_pipeline(device(), format, 4);
    constexpr uint32_t x0 = 8, y0 = 16, w = 24, h = 20;

    CommandEncoder encoder = device().create_command_encoder("part");
    encoder
        .begin_render_pass({"before",
                            {{target.create_view(), std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 1, 1}}},
                            std::nullopt})
        .end();
    {
        RenderPassColorAttachment color{
            msaa.create_view(), target.create_view(), LoadOp::Clear, StoreOp::Discard, {1, 0, 1, 1}};
        RenderPassDescriptor d{"part", {color}, std::nullopt};
        d.render_area = {x0, y0, w, h};
        RenderPassEncoder pass = encoder.begin_render_pass(d);
        pass.set_scissor_rect(x0, y0, w, h);
        pass.set_pipeline(pipeline);
        pass.draw(3);
    }
    submit_and_wait(device(), encoder);
    const auto texels = read_texture(device(), target);
    for (uint32_t y = 0; y < kSize; ++y) {
        for (uint32_t x = 0; x < kSize; ++x) {
            const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
            ASSERT_NEAR(rgba16f_at(texels, kSize, x, y, 0), inside ? centre(x) : 0.0, 1e-3) << x << "," << y;
            ASSERT_EQ(rgba16f_at(texels, kSize, x, y, 2), inside ? 0.25f : 1.0f) << x << "," << y;
        }
    }

    RenderPassDescriptor beyond{
        "beyond", {{target.create_view(), std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 1}}}, std::nullopt};
    beyond.render_area = {kSize - 4, 0, 8, kSize};
    CommandEncoder refused = device().create_command_encoder("beyond");
    EXPECT_THROW(refused.begin_render_pass(beyond), Fault);
}

}  // namespace render_gpu_test
