// The shaders' uniform block and the engine's Globals struct agree: every
// member written by its C++ name comes back from the shader that reads it by
// its GLSL name.
#include <gtest/gtest.h>

#include <vector>

#include "engine/gpu/Shaders.h"
#include "engine/scene/Globals.h"
#include "support/GpuDraw.h"
#include "support/GpuPixels.h"
#include "support/GpuTest.h"
#include "test_shaders/TestShaders.h"

namespace globals_layout_gpu_test {

using namespace engine;
using namespace engine::gpu;

namespace {

constexpr uint32_t kSlots = 121;  // 1936 bytes of vec4s

// The block's vec4s by member name, in the order the test shader reads them.
std::vector<Vec4*> slots(Globals& g) {
    std::vector<Vec4*> s;
    auto mat = [&](Mat4& m) {
        for (auto& c : m.cols) s.push_back(&c);
    };
    auto arr = [&](auto& a) {
        for (auto& v : a) s.push_back(&v);
    };
    mat(g.view_proj);
    mat(g.model);
    for (Vec4* v : {&g.cam_pos, &g.light_dir, &g.bg_top, &g.bg_bottom, &g.screen_uv, &g.phone, &g.shadow,
                    &g.resolution, &g.bg_params, &g.style})
        s.push_back(v);
    mat(g.mirror);
    s.push_back(&g.refl);
    arr(g.touches);
    arr(g.censor);
    for (Vec4* v : {&g.censor_params, &g.touch_params, &g.ripple_color, &g.env}) s.push_back(v);
    mat(g.inv_view_proj);
    mat(g.inv_model);
    for (Vec4* v : {&g.dof, &g.bloom, &g.post, &g.pattern, &g.pattern_color, &g.bg_video, &g.clay, &g.shadow_tint,
                    &g.device_glow, &g.shadow_geo, &g.pointer, &g.laptop, &g.laptop_hinge})
        s.push_back(v);
    arr(g.highlight);
    arr(g.highlight_fx);
    arr(g.highlight_color);
    for (Vec4* v : {&g.bg_motion, &g.bg_view, &g.face, &g.face_style, &g.face_ring, &g.bg_grad, &g.bg_blend_color,
                    &g.lid, &g.lid_slide, &g.env_bg})
        s.push_back(v);
    mat(g.stage_model);
    s.push_back(&g.stage);
    mat(g.light_vp);
    return s;
}

class GlobalsLayoutGpu : public GpuTest {};

}  // namespace

TEST_F(GlobalsLayoutGpu, EveryMemberReadsBackByName) {
    Globals g{};
    auto all = slots(g);
    ASSERT_EQ(all.size(), kSlots);
    // Whole numbers up to 484: exact in half floats, different everywhere.
    for (uint32_t i = 0; i < kSlots; ++i) {
        const float b = 4.0f * i;
        *all[i] = {b + 1, b + 2, b + 3, b + 4};
    }

    Buffer buffer = device().create_buffer_init({"globals", sizeof(Globals), BufferUsage::Uniform},
                                                std::as_bytes(std::span(&g, 1)));
    BindGroupLayout layout = device().create_bind_group_layout(
        {"globals", {BindGroupLayoutEntry::uniform(0, ShaderStage::Vertex | ShaderStage::Fragment)}});
    BindGroup group = device().create_bind_group({"globals", layout, {{0, BufferBinding{buffer}}}});
    RenderPipelineDescriptor d;
    d.label = "globals read-back";
    d.layout = device().create_pipeline_layout({"globals read-back", {layout}});
    d.vertex.module = embedded_shader(device(), "vs_bg.vert");
    d.fragment = FragmentState{test_shaders::shader(device(), "test_globals.frag"), "main", {{TextureFormat::Rgba16Float}}};
    RenderPipeline pipeline = device().create_render_pipeline(d);

    Texture target = device().create_texture({"slots", {kSlots, 1}, 1, 1, TextureFormat::Rgba16Float,
                                              TextureUsage::RenderAttachment | TextureUsage::CopySrc});
    CommandEncoder encoder = device().create_command_encoder("globals read-back");
    {
        RenderPassEncoder pass = encoder.begin_render_pass({"slots", {{target.create_view()}}, std::nullopt});
        pass.set_pipeline(pipeline);
        pass.set_bind_group(0, group);
        pass.draw(3);
    }
    gpu_draw::submit_and_wait(device(), encoder);
    const auto texels = gpu_pixels::read_texture(device(), target);
    for (uint32_t i = 0; i < kSlots; ++i) {
        for (int c = 0; c < 4; ++c) {
            ASSERT_EQ(gpu_pixels::rgba16f_at(texels, kSlots, i, 0, c), 4.0f * i + c + 1) << "slot " << i;
        }
    }
}

}  // namespace globals_layout_gpu_test
