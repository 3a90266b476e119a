// Buffers, textures with mip levels, samplers and blending, each checked by
// what the GPU gives back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "support/DeviceMemory.h"
#include "support/GpuDraw.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"
#include "test_shaders/TestShaders.h"

namespace resources_gpu_test {

using namespace engine::gpu;
using namespace gpu_draw;
using namespace gpu_pixels;

using ResourcesGpu = GpuTest;

namespace {

std::vector<std::byte> pattern(std::size_t n, int seed) {
    std::vector<std::byte> out(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = std::byte(static_cast<uint8_t>(i * 7 + seed));
    return out;
}

uint16_t half_bits(float v) {
    // Exact for the few values used here (0, 0.25, 0.5, 0.75, 1).
    if (v == 0) return 0;
    int e;
    float m = std::frexp(v, &e);  // v = m * 2^e, m in [0.5, 1)
    return static_cast<uint16_t>(((e - 1 + 15) << 10) | static_cast<uint16_t>((m * 2 - 1) * 1024));
}

}  // namespace

TEST_F(ResourcesGpu, BufferWritesAndCopiesArriveInOrder) {
    Buffer source = device().create_buffer_init(
        {"source", 256, BufferUsage::Uniform | BufferUsage::CopySrc | BufferUsage::CopyDst}, pattern(256, 1));
    const auto patch = pattern(16, 99);
    queue().write_buffer(source, 32, patch);  // lands after the initial contents
    Buffer readback = device().create_buffer({"readback", 256, BufferUsage::CopyDst | BufferUsage::MapRead});
    CommandEncoder encoder = device().create_command_encoder("copy");
    encoder.copy_buffer_to_buffer(source, 16, readback, 0, 240);
    submit_and_wait(device(), encoder);

    auto expected = pattern(256, 1);
    std::copy(patch.begin(), patch.end(), expected.begin() + 32);
    auto got = readback.mapped();
    EXPECT_TRUE(std::equal(expected.begin() + 16, expected.end(), got.begin()));
}

// A device set up again and again without drawing (a lighter renderer of a
// paused preview) lets go of what it replaced: the writes waiting for a
// submission are submitted once they grow, and what they used goes once done.
TEST_F(ResourcesGpu, WritesWithoutASubmissionLetReplacedTexturesGo) {
    constexpr int kMade = 600;
    const auto texels = pattern(256 * 256 * 4, 3);
    std::vector<std::weak_ptr<const void>> made;
    for (int i = 0; i < kMade; ++i) {
        Texture t = device().create_texture(
            {"replaced", {256, 256}, 1, 1, TextureFormat::Rgba8UnormSrgb, TextureUsage::CopyDst | TextureUsage::TextureBinding});
        queue().write_texture({t, 0, {}}, texels, {0, 256 * 4}, {256, 256});
        made.push_back(t.state());
    }
    const auto live = std::count_if(made.begin(), made.end(), [](const auto& w) { return !w.expired(); });
    EXPECT_LT(live, kMade / 2);
    EXPECT_TRUE(queue().wait().ok());
}

// Two targets never in use at once share one memory: each drawn after it
// takes the memory over shows what it drew, the pair holds the larger one's
// pages alone, and one too large for the owner's memory gets its own.
TEST_F(ResourcesGpu, TexturesOverOneMemoryDrawInTurnAndHoldItOnce) {
    constexpr uint32_t kSide = 1024;
    const double before = device_memory::resident_mb();
    const TextureUsage use = TextureUsage::RenderAttachment | TextureUsage::CopySrc;
    Texture owner = device().create_texture({"owner", {kSide, kSide}, 1, 1, TextureFormat::Rgba32Float, use});
    Texture over = device().create_texture_over({"over", {kSide, kSide}, 1, 1, TextureFormat::Rgba16Float, use}, owner);
    Texture larger =
        device().create_texture_over({"larger", {2 * kSide, 2 * kSide}, 1, 1, TextureFormat::Rgba16Float, use}, owner);
    const auto clear = [&](CommandEncoder& encoder, const Texture& t, double value) {
        encoder.take_over(t);
        encoder
            .begin_render_pass({"clear", {{t.create_view(), std::nullopt, LoadOp::Clear, StoreOp::Store,
                                           {value, value, value, 1}}}, std::nullopt})
            .end();
    };
    const auto half_at = [&](const Texture& t, uint32_t x, uint32_t y) {
        return rgba16f_at(read_texture(device(), t), t.size().width, x, y, 0);
    };
    const auto float_at = [&](const Texture& t, uint32_t x, uint32_t y) {
        const std::vector<std::byte> texels = read_texture(device(), t);
        float v = 0;
        std::memcpy(&v, texels.data() + (uint64_t(y) * kSide + x) * 16, sizeof v);
        return v;
    };

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CommandEncoder encoder = device().create_command_encoder("in turn");
        clear(encoder, owner, 0.25);
        clear(encoder, over, 0.5);
        submit_and_wait(device(), encoder);
        EXPECT_EQ(half_at(over, 0, 0), 0.5f);
        EXPECT_EQ(half_at(over, kSide - 1, kSide - 1), 0.5f);

        encoder = device().create_command_encoder("the owner again");
        clear(encoder, larger, 1.0);
        clear(encoder, owner, 0.75);
        submit_and_wait(device(), encoder);
        EXPECT_EQ(float_at(owner, 0, 0), 0.75f);
        EXPECT_EQ(float_at(owner, kSide - 1, kSide - 1), 0.75f);
        EXPECT_EQ(half_at(larger, 2 * kSide - 1, 2 * kSide - 1), 1.0f) << "the larger texture lies in memory of its own";
    }
    if (device().adapter_info().kind != AdapterKind::Cpu) return;
    // 16 MB for the owner and the texture over it, 32 for the larger one;
    // apart they would hold 56.
    const double held = device_memory::resident_mb() - before;
    EXPECT_GT(held, 46.0);
    EXPECT_LT(held, 52.0) << "the texture over the owner holds pages of its own";
}

// Even levels arrive by queue writes from host bytes (no alignment rules),
// odd levels by a copy from a staging buffer.
TEST_F(ResourcesGpu, TextureLevelsRoundTripWithPaddedRows) {
    struct Case {
        TextureFormat format;
        Extent size;
        uint32_t levels;
    };
    const Case cases[] = {
        {TextureFormat::Rgba16Float, {8, 4}, 3},
        {TextureFormat::R8Unorm, {5, 3}, 2},
        {TextureFormat::Rgba8UnormSrgb, {3, 7}, 3},
        {TextureFormat::Rg16Float, {4, 4}, 1},
    };
    for (const auto& c : cases) {
        Texture texture =
            device().create_texture({"levels", c.size, c.levels, 1, c.format,
                                     TextureUsage::CopyDst | TextureUsage::CopySrc | TextureUsage::TextureBinding});
        CommandEncoder encoder = device().create_command_encoder("upload");
        std::vector<Buffer> staging;
        std::vector<std::vector<std::byte>> written;
        for (uint32_t level = 0; level < c.levels; ++level) {
            const Extent e{std::max(c.size.width >> level, 1u), std::max(c.size.height >> level, 1u)};
            const uint32_t row = e.width * bytes_per_texel(c.format);
            const uint32_t padded = row + 8;
            const uint32_t offset = level % 2 ? 8 : 4;
            auto data = pattern(uint64_t(padded) * e.height + offset, static_cast<int>(level));
            const ImageDataLayout layout{.offset = offset, .bytes_per_row = padded};
            if (level % 2 == 0) {
                queue().write_texture({.texture = texture, .mip_level = level}, data, layout, e);
            } else {
                Buffer b =
                    device().create_buffer({"staging", data.size(), BufferUsage::MapWrite | BufferUsage::CopySrc});
                std::copy(data.begin(), data.end(), b.mapped().begin());
                encoder.copy_buffer_to_texture({b, layout}, {.texture = texture, .mip_level = level}, e);
                staging.push_back(b);
            }
            std::vector<std::byte> tight;
            for (uint32_t y = 0; y < e.height; ++y) {
                auto from = data.begin() + offset + uint64_t(y) * padded;
                tight.insert(tight.end(), from, from + row);
            }
            written.push_back(std::move(tight));
        }
        submit_and_wait(device(), encoder);
        for (uint32_t level = 0; level < c.levels; ++level) {
            EXPECT_EQ(read_texture(device(), texture, level), written[level])
                << format_name(c.format) << " level " << level;
        }
    }
}

namespace {

// Draws test_sample.frag into a 1x1 target: the colour texture sampled at
// `uv` with `sampler`, and the depth texture (cleared to 0.5) compared with `ref`.
struct SampleRig {
    const Device& device;
    BindGroupLayout layout;
    RenderPipeline pipeline;
    Texture colors;  // 2x1 at level 0 (black, white), 1x1 grey at level 1
    Texture depth;

    explicit SampleRig(const Device& d) : device(d) {
        const auto f = ShaderStage::Fragment;
        layout = d.create_bind_group_layout(
            {"sample",
             {BindGroupLayoutEntry::uniform(0, f), BindGroupLayoutEntry::texture(1, f),
              BindGroupLayoutEntry::sampler(2, f), BindGroupLayoutEntry::texture(3, f, TextureSampleType::Depth),
              BindGroupLayoutEntry::sampler(4, f, SamplerBindingType::Comparison)}});
        RenderPipelineDescriptor p;
        p.label = "sample";
        p.layout = d.create_pipeline_layout({"sample", {layout}});
        p.vertex.module = embedded_shader(d, "fullscreen.vert");
        p.fragment = FragmentState{test_shaders::shader(d, "test_sample.frag"), "main", {{TextureFormat::Rgba16Float, {}}}};
        pipeline = d.create_render_pipeline(p);

        colors = d.create_texture(
            {"colors", {2, 1}, 2, 1, TextureFormat::Rgba16Float, TextureUsage::CopyDst | TextureUsage::TextureBinding});
        const uint16_t level0[8] = {0, 0, 0, half_bits(1), half_bits(1), half_bits(1), half_bits(1), half_bits(1)};
        const uint16_t level1[4] = {half_bits(0.25f), half_bits(0.25f), half_bits(0.25f), half_bits(1)};
        d.queue().write_texture({.texture = colors}, std::as_bytes(std::span(level0)),
                                {.offset = 0, .bytes_per_row = 16}, {2, 1});
        d.queue().write_texture({.texture = colors, .mip_level = 1}, std::as_bytes(std::span(level1)),
                                {.offset = 0, .bytes_per_row = 8}, {1, 1});
        depth = d.create_texture({"depth",
                                  {1, 1},
                                  1,
                                  1,
                                  TextureFormat::Depth32Float,
                                  TextureUsage::RenderAttachment | TextureUsage::TextureBinding});
        CommandEncoder encoder = d.create_command_encoder("clear depth");
        encoder.begin_render_pass(
            {"clear depth",
             {},
             RenderPassDepthStencilAttachment{.view = depth.create_view(), .depth_clear_value = 0.5f}});
        submit_and_wait(d, encoder);
    }

    // (r, g, b, comparison) seen by the shader.
    std::array<float, 4> sample(const SamplerDescriptor& s, float u, float v, float ref) {
        Buffer params = device.create_buffer({"params", 32, BufferUsage::Uniform | BufferUsage::CopyDst});
        const float values[8] = {u, v, 0, 0, ref, 0, 0, 0};
        device.queue().write_buffer(params, 0, std::as_bytes(std::span(values)));
        SamplerDescriptor compare{.label = "compare", .compare = CompareFunction::LessEqual};
        BindGroup group = device.create_bind_group({"sample",
                                                    layout,
                                                    {{0, BufferBinding{params}},
                                                     {1, colors.create_view()},
                                                     {2, device.create_sampler(s)},
                                                     {3, depth.create_view()},
                                                     {4, device.create_sampler(compare)}}});
        Texture target = device.create_texture({"target",
                                                {1, 1},
                                                1,
                                                1,
                                                TextureFormat::Rgba16Float,
                                                TextureUsage::RenderAttachment | TextureUsage::CopySrc});
        CommandEncoder encoder = device.create_command_encoder("sample");
        {
            RenderPassEncoder pass = encoder.begin_render_pass({"sample", {{.view = target.create_view()}}, {}});
            pass.set_bind_group(0, group);  // before the pipeline, as WebGPU allows
            pass.set_pipeline(pipeline);
            pass.draw(3);
        }
        submit_and_wait(device, encoder);
        const auto t = read_texture(device, target);
        return {rgba16f_at(t, 1, 0, 0, 0), rgba16f_at(t, 1, 0, 0, 1), rgba16f_at(t, 1, 0, 0, 2),
                rgba16f_at(t, 1, 0, 0, 3)};
    }
};

}  // namespace

TEST_F(ResourcesGpu, SamplersFilterWrapClampLevelsAndCompare) {
    SampleRig rig(device());
    const auto linear = FilterMode::Linear;
    struct Case {
        const char* name;
        SamplerDescriptor sampler;
        float u, ref;
        float red, lit;
    };
    const Case cases[] = {
        // Halfway between the black and the white texel.
        {"nearest", {.label = "nearest"}, 0.5f, 0.4f, 1.0f, 1.0f},
        {"linear", {.label = "linear", .mag_filter = linear, .min_filter = linear}, 0.5f, 0.4f, 0.5f, 1.0f},
        {"anisotropic",
         {.label = "aniso", .mag_filter = linear, .min_filter = linear, .mipmap_filter = linear, .max_anisotropy = 8},
         0.5f,
         0.4f,
         0.5f,
         1.0f},
        // u = 1.25 wraps to the black texel, or clamps to the white one.
        {"repeat", {.label = "repeat", .address_mode_u = AddressMode::Repeat}, 1.25f, 0.4f, 0.0f, 1.0f},
        {"clamp", {.label = "clamp"}, 1.25f, 0.4f, 1.0f, 1.0f},
        // Level 1 only, whatever the footprint.
        {"lod range", {.label = "lod", .lod_min_clamp = 1, .lod_max_clamp = 1}, 0.25f, 0.4f, 0.25f, 1.0f},
        // Depth 0.5 against the reference: lit while ref <= 0.5.
        {"compare fails", {.label = "nearest"}, 0.25f, 0.6f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const auto got = rig.sample(c.sampler, c.u, 0.5f, c.ref);
        EXPECT_NEAR(got[0], c.red, 2e-3) << c.name;
        EXPECT_EQ(got[3], c.lit) << c.name;
    }
}

TEST_F(ResourcesGpu, BlendModesCombineWithTheTarget) {
    const Color clear{0.2, 0.4, 0.6, 1.0};
    struct Case {
        const char* name;
        std::optional<BlendState> blend;
        Color constant;
        float expected[4];
    };
    const Case cases[] = {
        {"replace", std::nullopt, {}, {0.5f, 0, 0, 0.5f}},
        // source + destination x (1 - 0.5)
        {"premultiplied", BlendState::premultiplied(), {}, {0.6f, 0.2f, 0.3f, 1.0f}},
        // source x 0.25 + destination
        {"constant add", BlendState::constant_add(), {0.25, 0.25, 0.25, 0.25}, {0.325f, 0.4f, 0.6f, 1.125f}},
    };
    const Vertex big[] = {
        {{-1, 1, 0}, {0.5f, 0, 0, 0.5f}}, {{-1, -3, 0}, {0.5f, 0, 0, 0.5f}}, {{3, 1, 0}, {0.5f, 0, 0, 0.5f}}};
    Buffer vbuf = vertex_buffer(device(), big);
    for (const auto& c : cases) {
        Mesh mesh = mesh_pipeline(device(), {.blend = c.blend});
        Texture target = device().create_texture({"target",
                                                  {4, 4},
                                                  1,
                                                  1,
                                                  TextureFormat::Rgba16Float,
                                                  TextureUsage::RenderAttachment | TextureUsage::CopySrc});
        CommandEncoder encoder = device().create_command_encoder("blend");
        {
            RenderPassEncoder pass =
                encoder.begin_render_pass({"blend", {{.view = target.create_view(), .clear_value = clear}}, {}});
            pass.set_pipeline(mesh.pipeline);
            pass.set_bind_group(0, mesh.params);
            pass.set_vertex_buffer(0, vbuf);
            pass.set_blend_constant(c.constant);
            pass.draw(3);
        }
        submit_and_wait(device(), encoder);
        const auto t = read_texture(device(), target);
        for (int ch = 0; ch < 4; ++ch)
            EXPECT_NEAR(rgba16f_at(t, 4, 1, 2, ch), c.expected[ch], 1e-3) << c.name << " " << ch;
    }
}

}  // namespace resources_gpu_test
