#include "engine/render/PostChain.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/render/DiscTaps.h"
#include "engine/util/Num.h"

namespace engine::render {

using gpu::BindGroup;
using gpu::CommandEncoder;
using gpu::RenderPipeline;
using gpu::TextureFormat;

PostChain::PostChain(const gpu::Device& device, const Layouts& layouts, const Samplers& samplers, uint32_t width,
                     uint32_t height, uint32_t msaa, TextureFormat output_format, View depth, View black,
                     RenderPipeline general_final, View front_sum, View scratch, uint64_t scratch_from,
                     std::optional<uint64_t> depth_from)
    : device_(device),
      layouts_(layouts),
      video_sampler_(samplers.video),
      width_(width),
      height_(height),
      msaa_(msaa),
      depth_(std::move(depth)),
      black_(std::move(black)),
      front_sum_(std::move(front_sum)),
      scratch_(std::move(scratch)),
      scratch_from_(scratch_from),
      scratch_end_(scratch_from),
      depth_free_from_(depth_from.value_or(scratch_from)),
      output_format_(output_format),
      general_final_(std::move(general_final)),
      finals_([device, layouts, output_format](const Constants& k) {
          return fullscreen_pipeline(device, {layouts.globals, layouts.video}, "final", "fs_final", output_format, {},
                                     k);
      }) {}

PostChain::View PostChain::target(const char* label, uint32_t width, uint32_t height, TextureFormat format) const {
    return device_
        ->create_texture({label,
                          {std::max(width, 1u), std::max(height, 1u)},
                          1,
                          1,
                          format,
                          gpu::TextureUsage::TextureBinding | gpu::TextureUsage::RenderAttachment})
        .create_view();
}

PostChain::View PostChain::passing_target(const char* label, uint32_t width, uint32_t height, TextureFormat format,
                                          Span* within) {
    if (!scratch_ || apart_) return target(label, width, height, format);
    const gpu::Texture owner = scratch_.texture();
    const auto over = [&](uint64_t offset) {
        return device_->create_texture_over({label,
                                             {std::max(width, 1u), std::max(height, 1u)},
                                             1,
                                             1,
                                             format,
                                             gpu::TextureUsage::TextureBinding | gpu::TextureUsage::RenderAttachment},
                                            owner, offset);
    };
    gpu::Texture t;
    if (within) {
        t = over(within->from);
        if (t.lies_in(owner) && t.memory_end() <= within->to) {
            within->from = t.memory_end();
            in_scratch_.push_back(t);
            return t.create_view();
        }
    }
    t = over(scratch_end_);
    if (t.lies_in(owner)) {
        scratch_end_ = t.memory_end();
        in_scratch_.push_back(t);
    }
    return t.create_view();
}

void PostChain::fullscreen(CommandEncoder& encoder, const RenderPipeline& pipeline, const View& a, const View& b,
                           const View& c, const View& target, PostLoad load, const BindGroup* group2, double constant,
                           const BindGroup& globals) const {
    const BindGroup inputs =
        device_->create_bind_group({"post", layouts_.video, {{0, a}, {1, video_sampler_}, {2, b}, {3, c}}});
    gpu::RenderPassColorAttachment color{target,
                                         std::nullopt,
                                         load == PostLoad::LoadWithConstant ? gpu::LoadOp::Load : gpu::LoadOp::Clear,
                                         gpu::StoreOp::Store,
                                         {0, 0, 0, 0}};
    gpu::RenderPassEncoder pass = encoder.begin_render_pass({"post", {color}, std::nullopt});
    pass.set_pipeline(pipeline);
    if (load != PostLoad::Clear) pass.set_blend_constant({constant, constant, constant, constant});
    pass.set_bind_group(0, globals);
    pass.set_bind_group(1, inputs);
    if (group2) pass.set_bind_group(2, *group2);
    pass.draw(3);
}

const Dof& PostChain::dof() {
    if (dof_) return *dof_;
    Dof d;
    const bool ms = msaa_ >= 2;
    d.scene_depth_layout =
        device_->create_bind_group_layout({"scene depth",
                                           {gpu::BindGroupLayoutEntry::texture(ms ? 0 : 1, gpu::ShaderStage::Fragment,
                                                                               gpu::TextureSampleType::Depth, ms)}});
    d.scene_depth = device_->create_bind_group({"scene depth", d.scene_depth_layout, {{ms ? 0u : 1u, depth_}}});
    const std::vector<gpu::BindGroupLayout> two{layouts_.globals, layouts_.video};
    if (quick_blur_ && !ms) {
        d.quick = true;
        d.lens_blur = passing_target("lens blur", width_, height_, TextureFormat::Rgba16Float);
        d.lens_blur_half = passing_target("lens blur", (width_ + 1) / 2, (height_ + 1) / 2, TextureFormat::Rgba32Uint);
        d.blur = fullscreen_pipeline(*device_, {layouts_.globals, layouts_.video, d.scene_depth_layout},
                                     "quick lens blur", "fs_dof_quick", TextureFormat::Rgba32Uint);
        d.half_layout = device_->create_bind_group_layout(
            {"quick lens blur",
             {gpu::BindGroupLayoutEntry::texture(0, gpu::ShaderStage::Fragment),
              gpu::BindGroupLayoutEntry::texture(1, gpu::ShaderStage::Fragment, gpu::TextureSampleType::Depth)}});
        d.half_group =
            device_->create_bind_group({"quick lens blur", d.half_layout, {{0, d.lens_blur_half}, {1, depth_}}});
        d.up = fullscreen_pipeline(*device_, {layouts_.globals, layouts_.video, d.half_layout}, "quick lens blur up",
                                   "fs_dof_quick_up", TextureFormat::Rgba16Float);
        blur_up_finishes_ = Variants(
            [device = *device_, layouts = layouts_, half = d.half_layout, format = output_format_](const Constants& k) {
                return fullscreen_pipeline(device, {layouts.globals, layouts.video, half}, "quick lens blur, finished",
                                           "fs_dof_quick_finish", format, {}, k);
            });
        return dof_.emplace(std::move(d));
    }
    // Past the depth, what was laid out before this blur (bloom's levels)
    // may be in use while it is read.
    const uint64_t free_from = scratch_end_ == scratch_from_ ? depth_free_from_ : scratch_end_;
    d.coc = fullscreen_pipeline(*device_, {layouts_.globals, layouts_.video, d.scene_depth_layout}, "coc",
                                ms ? "fs_coc_ms" : "fs_coc", TextureFormat::Rg16Float);
    d.circle_of_confusion = passing_target("circle of confusion", width_, height_, TextureFormat::Rg16Float);
    const uint32_t blocks_x = (width_ + 7) / 8, blocks_y = (height_ + 7) / 8;
    d.tiles = fullscreen_pipeline(*device_, two, "blur tiles", "fs_coc_tiles", TextureFormat::Rg16Float);
    d.coc_tiles = passing_target("blur tiles", blocks_x, blocks_y, TextureFormat::Rg16Float);
    d.reach = fullscreen_pipeline(*device_, two, "blur reach", "fs_coc_reach", TextureFormat::Rg16Float);
    const uint64_t reach_from = scratch_end_;
    d.coc_reach = passing_target("blur reach", blocks_x, blocks_y, TextureFormat::Rg16Float);
    if (half_blur_) {
        d.lens_blur = passing_target("lens blur", width_, height_, TextureFormat::Rgba16Float);
        d.lens_blur_half = passing_target("lens blur", (width_ + 1) / 2, (height_ + 1) / 2, TextureFormat::Rgba16Float);
        d.blur = fullscreen_pipeline(*device_, two, "lens blur", "fs_dof_half", TextureFormat::Rgba16Float);
        d.half_layout = device_->create_bind_group_layout(
            {"half-size lens blur", {gpu::BindGroupLayoutEntry::texture(0, gpu::ShaderStage::Fragment)}});
        d.half_group = device_->create_bind_group({"half-size lens blur", d.half_layout, {{0, d.lens_blur_half}}});
        d.up = fullscreen_pipeline(*device_, {layouts_.globals, layouts_.video, d.half_layout}, "lens blur up",
                                   "fs_dof_up", TextureFormat::Rgba16Float);
        blur_up_finishes_ = Variants([device = *device_, layouts = layouts_, half = d.half_layout,
                                      format = output_format_](const Constants& k) {
            return fullscreen_pipeline(device, {layouts.globals, layouts.video, half}, "lens blur up, finished",
                                       "fs_blur_up_finish", format, {}, k);
        });
    } else {
        // The blur reads the colour and circles of confusion packed alone
        // (unless in a loop): its target may lie over theirs and over the
        // depth they were drawn from, up to the blur's reach.
        const uint64_t packed_from = scratch_end_;
        d.packed = passing_target("lens blur input", width_, height_, TextureFormat::Rgba32Uint);
        if (scratch_ && d.packed.texture().lies_in(scratch_.texture())) packed_ = Span{packed_from, scratch_end_};
        Span free{free_from, reach_from};
        d.lens_blur =
            passing_target("lens blur", width_, height_, TextureFormat::Rgba16Float, looped_disc_ ? nullptr : &free);
        d.pack = fullscreen_pipeline(*device_, two, "lens blur input", "fs_dof_pack", TextureFormat::Rgba32Uint);
        d.taps = device_->create_buffer(
            {"lens blur taps", sizeof(DiscTaps), gpu::BufferUsage::Uniform | gpu::BufferUsage::CopyDst});
        d.packed_layout = device_->create_bind_group_layout(
            {"lens blur input",
             {gpu::BindGroupLayoutEntry::texture(0, gpu::ShaderStage::Fragment),
              gpu::BindGroupLayoutEntry::uniform(1, gpu::ShaderStage::Fragment)}});
        d.packed_group = device_->create_bind_group(
            {"lens blur input", d.packed_layout, {{0, d.packed}, {1, gpu::BufferBinding{d.taps}}}});
        d.blur = fullscreen_pipeline(*device_, {layouts_.globals, layouts_.video, d.packed_layout}, "lens blur",
                                     "fs_dof", TextureFormat::Rgba16Float, {}, {looped_disc_ ? 1 : 0});
    }
    return dof_.emplace(std::move(d));
}

const Bloom& PostChain::bloom() {
    if (bloom_) return *bloom_;
    Bloom b;
    // Once the exact blur is drawn nothing reads its input: the levels lie over it.
    std::optional<Span> free = packed_;
    for (const gpu::Extent& e : bloom_level_sizes(width_, height_)) {
        b.levels.push_back(
            passing_target("bloom", e.width, e.height, TextureFormat::Rgba16Float, free ? &*free : nullptr));
    }
    const std::vector<gpu::BindGroupLayout> two{layouts_.globals, layouts_.video};
    b.prefilter =
        fullscreen_pipeline(*device_, two, "bloom prefilter", "fs_bloom_prefilter", TextureFormat::Rgba16Float);
    b.down = fullscreen_pipeline(*device_, two, "bloom down", "fs_bloom_down", TextureFormat::Rgba16Float);
    b.up = fullscreen_pipeline(*device_, two, "bloom up", "fs_bloom_up", TextureFormat::Rgba16Float,
                               gpu::BlendState::constant_add());
    return bloom_.emplace(std::move(b));
}

const MotionBlur& PostChain::motion_blur() {
    if (motion_blur_) return *motion_blur_;
    MotionBlur m;
    m.accumulation = target("accumulation", width_, height_, TextureFormat::Rgba16Float);
    m.front_accumulation = front_sum_;
    m.accumulate = fullscreen_pipeline(*device_, {layouts_.globals, layouts_.video}, "accumulate", "fs_load",
                                       TextureFormat::Rgba16Float, gpu::BlendState::constant_add());
    return motion_blur_.emplace(std::move(m));
}

PostChain::Ran PostChain::encode(CommandEncoder& encoder, const View& scene, const View* front, const View& output,
                                 const Look& look, const Globals& values, const BindGroup& globals, bool general,
                                 const gpu::Timestamps& marks) {
    Ran ran;
    View source = scene;
    View glow = black_;
    const bool bloom_on = look.bloom > 0 && !bloom_level_sizes(width_, height_).empty();
    if (look.lens_blur) (void)dof();
    if (bloom_on) (void)bloom();
    // The scene pass is done with the scratch memory: the targets in it
    // start undefined.
    for (const gpu::Texture& t : in_scratch_) encoder.take_over(t);
    if (look.lens_blur && dof().quick) {
        const Dof& d = dof();
        fullscreen(encoder, d.blur, source, black_, black_, d.lens_blur_half, PostLoad::Clear, &d.scene_depth, 0,
                   globals);
        marks.mark(encoder, "lens blur at half size");
        ran.lens_blur = true;
        ran.quick_blur = true;
        if (!bloom_on && !front && !general) {
            fullscreen(encoder, blur_up_finishes_.get(final_constants(values, false, false)), source, black_, black_,
                       output, PostLoad::Clear, &d.half_group, 0, globals);
            marks.mark(encoder, "brought back, finished");
            ran.blur_finished = true;
            return ran;
        }
        fullscreen(encoder, d.up, source, black_, black_, d.lens_blur, PostLoad::Clear, &d.half_group, 0, globals);
        marks.mark(encoder, "brought back");
        source = d.lens_blur;
    } else if (look.lens_blur) {
        const Dof& d = dof();
        fullscreen(encoder, d.coc, black_, black_, black_, d.circle_of_confusion, PostLoad::Clear, &d.scene_depth, 0,
                   globals);
        if (whole_disc_) {
            // Every block reaching the largest half float: every tap is drawn.
            gpu::RenderPassColorAttachment most{d.coc_reach, std::nullopt, gpu::LoadOp::Clear, gpu::StoreOp::Store,
                                                {65504, 0, 0, 1}};
            encoder.begin_render_pass({"blur reach", {most}, std::nullopt}).end();
        } else {
            fullscreen(encoder, d.tiles, d.circle_of_confusion, black_, black_, d.coc_tiles, PostLoad::Clear, nullptr,
                       0, globals);
            fullscreen(encoder, d.reach, d.coc_tiles, black_, black_, d.coc_reach, PostLoad::Clear, nullptr, 0,
                       globals);
        }
        marks.mark(encoder, "circles of confusion");
        if (d.lens_blur_half && !bloom_on && !front && !general) {
            fullscreen(encoder, d.blur, source, d.circle_of_confusion, d.coc_reach, d.lens_blur_half, PostLoad::Clear,
                       nullptr, 0, globals);
            Constants k{0};
            for (const int32_t c : final_constants(values, false, false)) k.push_back(c);
            fullscreen(encoder, blur_up_finishes_.get(k), source, d.circle_of_confusion, d.coc_reach, output,
                       PostLoad::Clear, &d.half_group, 0, globals);
            marks.mark(encoder, "lens blur, finished");
            ran.lens_blur = true;
            ran.blur_finished = true;
            return ran;
        }
        if (d.lens_blur_half) {
            fullscreen(encoder, d.blur, source, d.circle_of_confusion, d.coc_reach, d.lens_blur_half, PostLoad::Clear,
                       nullptr, 0, globals);
            fullscreen(encoder, d.up, source, d.circle_of_confusion, d.coc_reach, d.lens_blur, PostLoad::Clear,
                       &d.half_group, 0, globals);
        } else {
            fullscreen(encoder, d.pack, source, d.circle_of_confusion, black_, d.packed, PostLoad::Clear, nullptr, 0,
                       globals);
            // Written in the queue's order: a frame still drawing keeps the taps it was recorded with.
            if (dof_->taps_radius != values.dof.x) {
                const DiscTaps taps = disc_taps(values.dof.x);
                device_->queue().write_buffer(dof_->taps, 0, std::as_bytes(std::span(taps)));
                dof_->taps_radius = values.dof.x;
            }
            fullscreen(encoder, d.blur, source, d.circle_of_confusion, d.coc_reach, d.lens_blur, PostLoad::Clear,
                       &d.packed_group, 0, globals);
        }
        marks.mark(encoder, "lens blur");
        source = d.lens_blur;
        ran.lens_blur = true;
    }
    // An output too small for a bloom level has no bloom.
    if (bloom_on) {
        const Bloom& b = bloom();
        const auto& levels = b.levels;
        fullscreen(encoder, b.prefilter, source, black_, black_, levels[0], PostLoad::Clear, nullptr, 0, globals);
        for (size_t k = 1; k < levels.size(); ++k) {
            fullscreen(encoder, b.down, levels[k - 1], black_, black_, levels[k], PostLoad::Clear, nullptr, 0, globals);
        }
        const double weight = 0.35 + 0.6 * num::clamp(static_cast<double>(look.bloom_spread), 0.0, 1.0);
        for (size_t k = levels.size() - 1; k >= 1; --k) {
            fullscreen(encoder, b.up, levels[k], black_, black_, levels[k - 1], PostLoad::LoadWithConstant, nullptr,
                       weight, globals);
        }
        marks.mark(encoder, "bloom");
        glow = levels[0];
        ran.bloom = true;
    }
    const RenderPipeline& final = general ? general_final_ : finals_.get(final_constants(values, ran.bloom, front));
    fullscreen(encoder, final, source, glow, front ? *front : black_, output, PostLoad::Clear, nullptr, 0, globals);
    return ran;
}

std::vector<PostChain::View> PostChain::frame_targets() const {
    std::vector<View> out;
    if (dof_) {
        for (const View& v : {dof_->circle_of_confusion, dof_->coc_tiles, dof_->coc_reach, dof_->lens_blur,
                              dof_->lens_blur_half, dof_->packed}) {
            if (v) out.push_back(v);
        }
    }
    if (bloom_) out.insert(out.end(), bloom_->levels.begin(), bloom_->levels.end());
    if (motion_blur_) out.push_back(motion_blur_->accumulation);
    return out;
}

}  // namespace engine::render
