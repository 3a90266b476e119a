// The post chain: lens blur from the scene depth, bloom over a chain of
// half-size targets, and the final pass into the caller's output.
#include <algorithm>

#include "engine/camera/CameraOffset.h"
#include "engine/render/Engine.h"
#include "engine/util/Num.h"

namespace engine {

using gpu::BindGroup;
using gpu::BindGroupLayout;
using gpu::BindGroupLayoutEntry;
using gpu::BlendState;
using gpu::CommandEncoder;
using gpu::Extent;
using gpu::LoadOp;
using gpu::RenderPassColorAttachment;
using gpu::RenderPassEncoder;
using gpu::RenderPipeline;
using gpu::ShaderStage;
using gpu::StoreOp;
using gpu::TextureFormat;
using gpu::TextureSampleType;
using render::PostLoad;

namespace render {

std::vector<Extent> bloom_level_sizes(uint32_t width, uint32_t height) {
    std::vector<Extent> levels;
    uint32_t a = width, b = height;
    if (a <= 7 || b <= 7) return levels;
    for (;;) {
        levels.push_back({a >> 1, b >> 1});
        if (a < 16 || b < 16 || levels.size() == 7) break;
        a >>= 1;
        b >>= 1;
    }
    return levels;
}

}  // namespace render

BindGroup Engine::post_group(const View& a, const View& b, const View& c) const {
    return device_.create_bind_group({"post", layouts_.video, {{0, a}, {1, samplers_.video}, {2, b}, {3, c}}});
}

void Engine::fullscreen_with(CommandEncoder& encoder, const RenderPipeline& pipeline, const View& a, const View& b,
                             const View& c, const View& target, PostLoad load, const BindGroup* group2,
                             double constant, const UniformSlot& s) const {
    const BindGroup inputs = post_group(a, b, c);
    RenderPassColorAttachment color{target, std::nullopt, load == PostLoad::LoadWithConstant ? LoadOp::Load : LoadOp::Clear,
                                    StoreOp::Store, {0, 0, 0, 0}};
    RenderPassEncoder pass = encoder.begin_render_pass({"post", {color}, std::nullopt});
    pass.set_pipeline(pipeline);
    if (load != PostLoad::Clear) pass.set_blend_constant({constant, constant, constant, constant});
    pass.set_bind_group(0, s.main);
    pass.set_bind_group(1, inputs);
    if (group2) pass.set_bind_group(2, *group2);
    pass.draw(3);
}

const render::Dof& Engine::dof() {
    if (dof_) return *dof_;
    render::Dof d;
    const bool ms = config_.msaa >= 2;
    d.scene_depth_layout = device_.create_bind_group_layout(
        {"scene depth",
         {BindGroupLayoutEntry::texture(ms ? 0 : 1, ShaderStage::Fragment, TextureSampleType::Depth, ms)}});
    d.scene_depth = device_.create_bind_group({"scene depth", d.scene_depth_layout, {{ms ? 0u : 1u, depth_}}});
    d.coc = render::fullscreen_pipeline(device_, {layouts_.globals, layouts_.video, d.scene_depth_layout}, "coc",
                                        ms ? "fs_coc_ms" : "fs_coc", TextureFormat::Rg16Float);
    d.circle_of_confusion = target("circle of confusion", config_.width, config_.height, TextureFormat::Rg16Float);
    d.lens_blur = target("lens blur", config_.width, config_.height, TextureFormat::Rgba16Float);
    d.blur = render::fullscreen_pipeline(device_, {layouts_.globals, layouts_.video}, "lens blur", "fs_dof",
                                         TextureFormat::Rgba16Float);
    return dof_.emplace(std::move(d));
}

const render::Bloom& Engine::bloom() {
    if (bloom_) return *bloom_;
    render::Bloom b;
    for (const Extent& e : render::bloom_level_sizes(config_.width, config_.height)) {
        b.levels.push_back(target("bloom", e.width, e.height, TextureFormat::Rgba16Float));
    }
    const std::vector<BindGroupLayout> two{layouts_.globals, layouts_.video};
    b.prefilter = render::fullscreen_pipeline(device_, two, "bloom prefilter", "fs_bloom_prefilter",
                                              TextureFormat::Rgba16Float);
    b.down = render::fullscreen_pipeline(device_, two, "bloom down", "fs_bloom_down", TextureFormat::Rgba16Float);
    b.up = render::fullscreen_pipeline(device_, two, "bloom up", "fs_bloom_up", TextureFormat::Rgba16Float,
                                       BlendState::constant_add());
    return bloom_.emplace(std::move(b));
}

const render::MotionBlur& Engine::motion_blur() {
    if (motion_blur_) return *motion_blur_;
    render::MotionBlur m;
    m.accumulation = target("accumulation", config_.width, config_.height, TextureFormat::Rgba16Float);
    m.front_accumulation = target("front accumulation", config_.width, config_.height, TextureFormat::Rgba16Float);
    m.accumulate = render::fullscreen_pipeline(device_, {layouts_.globals, layouts_.video}, "accumulate", "fs_load",
                                               TextureFormat::Rgba16Float, BlendState::constant_add());
    return motion_blur_.emplace(std::move(m));
}

float Engine::lens_blur_at(double t) const {
    return scene_.style.lens_blur + camera::offset_at(scene_.camera_moves, t).blur;
}

void Engine::encode_post_lens(CommandEncoder& encoder, const View& scene, const View& front, const View& output,
                              bool allow_lens_blur, double t, const UniformSlot& s) {
    View source = scene;
    View glow = black_;
    if (allow_lens_blur && lens_blur_at(t) > 0) {
        const render::Dof& d = dof();
        fullscreen_with(encoder, d.coc, black_, black_, black_, d.circle_of_confusion, PostLoad::Clear,
                        &d.scene_depth, 0, s);
        fullscreen_with(encoder, d.blur, source, d.circle_of_confusion, black_, d.lens_blur, PostLoad::Clear, nullptr,
                        0, s);
        source = d.lens_blur;
        last_frame_.lens_blur = true;
    }
    // An output too small for a bloom level has no bloom.
    if (scene_.style.bloom > 0 && !render::bloom_level_sizes(config_.width, config_.height).empty()) {
        const render::Bloom& b = bloom();
        const auto& levels = b.levels;
        fullscreen_with(encoder, b.prefilter, source, black_, black_, levels[0], PostLoad::Clear, nullptr, 0, s);
        for (size_t k = 1; k < levels.size(); ++k) {
            fullscreen_with(encoder, b.down, levels[k - 1], black_, black_, levels[k], PostLoad::Clear, nullptr, 0, s);
        }
        const double weight = 0.35 + 0.6 * num::clamp(static_cast<double>(scene_.style.bloom_spread), 0.0, 1.0);
        for (size_t k = levels.size() - 1; k >= 1; --k) {
            fullscreen_with(encoder, b.up, levels[k], black_, black_, levels[k - 1], PostLoad::LoadWithConstant,
                            nullptr, weight, s);
        }
        glow = levels[0];
        last_frame_.bloom = true;
    }
    fullscreen_with(encoder, pipelines_.final, source, glow, front, output, PostLoad::Clear, nullptr, 0, s);
}

}  // namespace engine
