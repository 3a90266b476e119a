// The picture shaders on their own: an overlay piece (opacity, reveal, blur
// kept inside its piece), a device picture (its hole and floor reflection)
// and the face-cam bubble, each drawn once into a small half-float target.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "engine/gpu/Shaders.h"
#include "engine/scene/Globals.h"
#include "support/GpuDraw.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"

namespace stage_picture_shading_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

constexpr uint32_t kSize = 32;

struct OverlayParams {
    Vec4 center, half, fx, texel, uv;
};

class PictureShading : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        using E = BindGroupLayoutEntry;
        const ShaderStage both = ShaderStage::Vertex | ShaderStage::Fragment;
        globals_layout_ = device().create_bind_group_layout(
            {"globals",
             {E::uniform(0, both), E::texture(1, ShaderStage::Fragment), E::sampler(2, ShaderStage::Fragment),
              E::texture(3, ShaderStage::Fragment)}});
        overlay_layout_ = device().create_bind_group_layout(
            {"overlay", {E::texture(0, ShaderStage::Fragment), E::sampler(1, ShaderStage::Fragment), E::uniform(2, both)}});
        video_layout_ = device().create_bind_group_layout(
            {"video",
             {E::texture(0, ShaderStage::Fragment), E::sampler(1, ShaderStage::Fragment),
              E::texture(2, ShaderStage::Fragment), E::texture(3, ShaderStage::Fragment)}});
        sampler_ = device().create_sampler({"nearest"});
        globals_.resolution = {kSize, kSize, 1.0f / kSize, 1.0f / kSize};
    }

    // A w x h picture of premultiplied RGBA given per texel (0 and 255 only: they decode exactly).
    Texture picture(uint32_t w, uint32_t h, const std::function<std::array<uint8_t, 4>(uint32_t, uint32_t)>& paint) {
        Texture t = device().create_texture(
            {"picture", {w, h}, 1, 1, TextureFormat::Rgba8UnormSrgb, TextureUsage::TextureBinding | TextureUsage::CopyDst});
        std::vector<uint8_t> px;
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                for (uint8_t c : paint(x, y)) px.push_back(c);
        queue().write_texture({t}, std::as_bytes(std::span(px)), {0, w * 4}, {w, h});
        return t;
    }

    BindGroup globals_group() {
        Buffer b = device().create_buffer({"globals", sizeof(Globals), BufferUsage::Uniform | BufferUsage::CopyDst});
        queue().write_buffer(b, 0, std::as_bytes(std::span(&globals_, 1)));
        const TextureView one = picture(1, 1, [](uint32_t, uint32_t) { return std::array<uint8_t, 4>{255, 255, 255, 255}; })
                                    .create_view();
        return device().create_bind_group(
            {"globals", globals_layout_, {{0, BufferBinding{b}}, {1, one}, {2, sampler_}, {3, one}}});
    }

    BindGroup overlay_group(const Texture& pic, const OverlayParams& params) {
        Buffer b = device().create_buffer({"overlay", sizeof(params), BufferUsage::Uniform | BufferUsage::CopyDst});
        queue().write_buffer(b, 0, std::as_bytes(std::span(&params, 1)));
        return device().create_bind_group(
            {"overlay", overlay_layout_, {{0, pic.create_view()}, {1, sampler_}, {2, BufferBinding{b}}}});
    }

    BindGroup video_group(const Texture& pic) {
        const TextureView v = pic.create_view();
        return device().create_bind_group({"video", video_layout_, {{0, v}, {1, sampler_}, {2, v}, {3, v}}});
    }

    // Six vertices of `vertex` and `fragment` over groups 0 and 1, premultiplied
    // blending onto transparent black; the target's texels back.
    std::vector<std::byte> draw(const char* vertex, const char* fragment, const BindGroupLayout& layout1,
                                const BindGroup& group1) {
        RenderPipelineDescriptor d;
        d.label = fragment;
        d.layout = device().create_pipeline_layout({"test", {globals_layout_, layout1}});
        d.vertex.module = embedded_shader(device(), vertex);
        d.fragment =
            FragmentState{embedded_shader(device(), fragment), "main", {{TextureFormat::Rgba16Float, BlendState::premultiplied()}}};
        const RenderPipeline pipeline = device().create_render_pipeline(d);
        Texture target = device().create_texture({"target", {kSize, kSize}, 1, 1, TextureFormat::Rgba16Float,
                                                  TextureUsage::RenderAttachment | TextureUsage::CopySrc});
        CommandEncoder encoder = device().create_command_encoder("test");
        {
            RenderPassEncoder pass = encoder.begin_render_pass(
                {"test", {{target.create_view(), std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 0}}},
                 std::nullopt});
            pass.set_pipeline(pipeline);
            pass.set_bind_group(0, globals_group());
            pass.set_bind_group(1, group1);
            pass.draw(6);
        }
        gpu_draw::submit_and_wait(device(), encoder);
        return gpu_pixels::read_texture(device(), target);
    }

    std::vector<std::byte> overlay(const Texture& pic, const OverlayParams& params) {
        return draw("vs_overlay.vert", "fs_overlay.frag", overlay_layout_, overlay_group(pic, params));
    }

    static float at(const std::vector<std::byte>& t, uint32_t x, uint32_t y, int c) {
        return gpu_pixels::rgba16f_at(t, kSize, x, y, c);
    }

    // A flat overlay over the whole frame, its whole picture, opaque.
    static OverlayParams whole(uint32_t width, uint32_t height) {
        return {{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 0, 2, 0}, {1.0f / width, 1.0f / height, 1, 0}, {0, 0, 1, 1}};
    }

    Globals globals_{};
    BindGroupLayout globals_layout_, overlay_layout_, video_layout_;
    Sampler sampler_;
};

std::array<uint8_t, 4> white() { return {255, 255, 255, 255}; }

}  // namespace

TEST_F(PictureShading, OverlayTakesItsOpacityAndRevealsFromTheLeft) {
    const Texture pic = picture(kSize, kSize, [](uint32_t, uint32_t) { return white(); });
    OverlayParams p = whole(kSize, kSize);
    p.fx = {0.5f, 0, 2, 0};
    auto t = overlay(pic, p);
    EXPECT_NEAR(at(t, 3, 3, 0), 0.5f, 0.002f);
    EXPECT_NEAR(at(t, 28, 20, 3), 0.5f, 0.002f);

    p.fx = {1, 0, 0.5f, 0};
    t = overlay(pic, p);
    EXPECT_NEAR(at(t, 8, 10, 3), 1.0f, 0.002f);      // uv.x 0.27
    EXPECT_EQ(at(t, 24, 10, 3), 0.0f);                // uv.x 0.77, past the reveal
    const float edge = at(t, 15, 10, 3);              // uv.x 0.48, on the soft edge
    EXPECT_GT(edge, 0.0f);
    EXPECT_LT(edge, 1.0f);

    p.fx = {1, 0, 1, 0};  // whole width revealed, the last 0.06 soft
    t = overlay(pic, p);
    EXPECT_NEAR(at(t, 16, 10, 3), 1.0f, 0.002f);
    EXPECT_LT(at(t, 31, 10, 3), 0.5f);
}

TEST_F(PictureShading, OverlayBlurStaysInsideItsPiece) {
    // A white column at x = 8 in the left half, the right half red.
    const Texture pic = picture(32, 32, [](uint32_t x, uint32_t) {
        if (x >= 16) return std::array<uint8_t, 4>{255, 0, 0, 255};
        return x == 8 ? white() : std::array<uint8_t, 4>{0, 0, 0, 0};
    });
    OverlayParams p = whole(32, 32);
    p.uv = {0, 0, 0.5f, 1};  // the left half is this piece
    auto sharp = overlay(pic, p);
    p.fx.y = 0.5f;  // at most half a texel: one sample
    auto same = overlay(pic, p);
    EXPECT_EQ(sharp, same);

    p.fx.y = 6;
    auto blurred = overlay(pic, p);
    // The column spreads to neighbours; the red half never bleeds in.
    EXPECT_EQ(at(sharp, 10, 16, 3), 0.0f);
    EXPECT_GT(at(blurred, 10, 16, 3), 0.0f);
    for (uint32_t x = 0; x < kSize; ++x) {
        EXPECT_NEAR(at(blurred, x, 16, 0), at(blurred, x, 16, 1), 0.002f) << x;
    }
}

TEST_F(PictureShading, DevicePictureHoleAndReflection) {
    // Opaque blue frame with a clear hole in the middle.
    const Texture pic = picture(16, 16, [](uint32_t x, uint32_t y) {
        const bool hole = x >= 4 && x < 12 && y >= 4 && y < 12;
        return hole ? std::array<uint8_t, 4>{0, 0, 0, 0} : std::array<uint8_t, 4>{0, 0, 255, 255};
    });
    const OverlayParams on_screen{{-1, -1, 1, 1}, {0.5f, 0, 0, 0}, {}, {}, {}};
    auto t = draw("vs_picture.vert", "fs_picture.frag", overlay_layout_, overlay_group(pic, on_screen));
    EXPECT_NEAR(at(t, 2, 2, 2), 1.0f, 0.002f);
    EXPECT_EQ(at(t, 16, 16, 3), 0.0f);  // the hole writes nothing

    // Mirrored in the floor at y = 0.5: the share fades with depth below it.
    globals_.mirror = Mat4::from_cols({1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
    globals_.refl = {0.5f, 0.5f, 0, 0};
    const OverlayParams mirrored{{-1, -1, 1, 1}, {0.5f, 1, 0, 0}, {}, {}, {}};
    t = draw("vs_picture.vert", "fs_picture.frag", overlay_layout_, overlay_group(pic, mirrored));
    // Pixel row 24 is world y -0.53 (its mirror point): depth 1.03 below the floor.
    const float expected = 0.5f * 0.42f * std::exp(-1.6f * (0.5f + 0.53125f));
    EXPECT_NEAR(at(t, 2, 24, 3), expected, 0.002f);
    EXPECT_EQ(at(t, 2, 4, 3), 0.0f);  // above the floor line: nothing
}

TEST_F(PictureShading, FaceCamRingAndOpacity) {
    const Texture yellow = picture(8, 8, [](uint32_t, uint32_t) { return std::array<uint8_t, 4>{255, 255, 0, 255}; });
    globals_.face = {0.5f, 0.5f, 0.5f, 1.0f};  // the frame's middle, half a frame tall
    globals_.face_style = {0, 0.1f, 0, 0};
    globals_.face_ring = {0, 0, 1, 1};
    globals_.bg_params = {0, 0, 0.5f, 0};
    auto t = draw("vs_face.vert", "fs_face.frag", video_layout_, video_group(yellow));
    EXPECT_GT(at(t, 16, 16, 0), 0.9f);  // the recording in the middle
    EXPECT_LT(at(t, 16, 16, 2), 0.05f);
    EXPECT_GT(at(t, 16, 8, 2), 0.5f);   // the ring near the edge
    EXPECT_GT(at(t, 16, 25, 3), 0.0f);  // the shadow below the bubble
    EXPECT_EQ(at(t, 16, 25, 0), 0.0f);
    EXPECT_EQ(at(t, 1, 1, 3), 0.0f);

    globals_.face_style = {0, 0, 0, 0};
    t = draw("vs_face.vert", "fs_face.frag", video_layout_, video_group(yellow));
    EXPECT_LT(at(t, 16, 8, 2), 0.05f);  // no ring

    globals_.face.w = 0;
    t = draw("vs_face.vert", "fs_face.frag", video_layout_, video_group(yellow));
    for (uint32_t y = 0; y < kSize; y += 3)
        for (uint32_t x = 0; x < kSize; x += 3)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(at(t, x, y, c), 0.0f);
}

}  // namespace stage_picture_shading_gpu_test
