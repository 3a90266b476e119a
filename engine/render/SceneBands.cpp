// A large frame's multisampled scene drawn a band of rows at a time. On the
// software renderer the multisampled colour and depth are host pages, each
// sample's rows after the one before's: at 3840x2160 and four samples they
// hold 398 MB, in use through every sub-frame. Drawn band by band, each band
// cleared, drawn and resolved before the next, they need one band's texels
// at a time. Each band draws into full-size targets of its own (the same
// coordinates, so the same samples to the bit), bound so that its band's
// rows fall on the same bytes of one memory as every other band's: the
// frame touches one band's pages. That memory also holds what is never in
// use with the bands (the occlusion points and depth, the post chain's
// targets) and the nearest depth the lens blur reads.
#include <unistd.h>

#include <algorithm>

#include "engine/gpu/ShaderModule.h"
#include "engine/render/Engine.h"

namespace engine {

using gpu::TextureFormat;
using gpu::TextureUsage;

namespace {

// Multisampled colour and depth up to this size are drawn whole: a
// 2560x1440 frame at four samples (169 MiB).
constexpr uint64_t kWholeSceneBytes = uint64_t(176) << 20;

uint64_t up_to(uint64_t bytes, uint64_t step) { return (bytes + step - 1) / step * step; }

// A sample's row as the software renderer lays it out: whole 4-pixel
// blocks on whole cache lines.
uint64_t row_bytes(uint32_t width, uint32_t texel) { return up_to(up_to(width, 4) * texel, 64); }

bool overlap(uint64_t a, uint64_t a_bytes, uint64_t b, uint64_t b_bytes) { return a < b + b_bytes && b < a + a_bytes; }

}  // namespace

void Engine::fold_scene_targets() {
    const EngineConfig& c = config_;
    band_rows_ = 0;
    band_colour_.clear();
    band_depth_.clear();
    nearest_depth_groups_.clear();
    scene_memory_ = {};
    nearest_depth_ = {};
    if (!msaa_color_) return;
    uint32_t rows = c.scene_band_rows;
    if (rows == 0) {
        if (device_.adapter_info().kind != gpu::AdapterKind::Cpu) return;
        if (uint64_t(c.width) * c.height * c.msaa * (8 + 4) <= kWholeSceneBytes) return;
        // Four bands: their depth falls between the colour's samples.
        rows = (c.height + 3) / 4;
    }
    // Whole 64-row tiles: the renderer writes parts of a tile back beyond
    // what a pass draws, so a tile across two bands would write over the
    // band being drawn.
    rows = uint32_t(up_to(rows, 64));
    if (rows >= c.height) return;
    const uint32_t bands = (c.height + rows - 1) / rows;
    const auto page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    const uint64_t rows4 = up_to(c.height, 4);
    const uint64_t colour_row = row_bytes(c.width, 8), depth_row = row_bytes(c.width, 4);
    const uint64_t colour_plane = colour_row * rows4, depth_plane = depth_row * rows4;
    const uint64_t colour_band = colour_row * rows, depth_band = depth_row * rows;
    // Only where the targets are laid out that way.
    if (msaa_color_.texture().memory_end() != colour_plane * c.msaa ||
        depth_.texture().memory_end() != depth_plane * c.msaa) {
        return;
    }
    // The nearest depth (and the occlusion depth) first, then the occlusion
    // points or the post chain's targets; from `at` on each sample's band of
    // colour, and of depth between them where it fits, over those.
    const uint64_t single_depth = depth_row * rows4;
    const uint64_t at = up_to(std::max((bands - 1) * colour_band, single_depth), page);
    uint64_t depth_at = at + colour_band;
    for (uint32_t s = 0; s < c.msaa; ++s) {
        for (uint32_t t = 0; t < c.msaa; ++t) {
            if (overlap(depth_at + s * depth_plane, depth_band, at + t * colour_plane, colour_band)) {
                depth_at = at + c.msaa * colour_plane;
            }
        }
    }
    const uint64_t points = up_to(c.width, 4) * 16 * rows4;
    const uint64_t bytes =
        up_to(std::max({at + c.msaa * colour_plane, depth_at + c.msaa * depth_plane, single_depth + points}),
              colour_row * 4) +
        page;
    const uint64_t memory_rows = (bytes + colour_row * 2 - 1) / (colour_row * 2);
    if (memory_rows > device_.adapter_info().max_texture_dimension_2d) return;
    const gpu::Texture memory = device_.create_texture({"scene memory",
                                                        {c.width, uint32_t(memory_rows)},
                                                        1,
                                                        1,
                                                        TextureFormat::Rgba32Float,
                                                        TextureUsage::RenderAttachment | TextureUsage::TextureBinding});
    const auto over = [&](const char* label, TextureFormat format, uint32_t samples, uint64_t offset,
                          uint64_t size) -> std::optional<gpu::Texture> {
        gpu::Texture t = device_.create_texture_over({label,
                                                      {c.width, c.height},
                                                      1,
                                                      samples,
                                                      format,
                                                      TextureUsage::RenderAttachment | TextureUsage::TextureBinding},
                                                     memory, offset);
        // Bound exactly there, or the bands would not meet.
        if (!t.lies_in(memory) || t.memory_end() != offset + size) return std::nullopt;
        return t;
    };
    const auto nearest = over("nearest depth", TextureFormat::Depth32Float, 1, 0, single_depth);
    if (!nearest) return;
    std::vector<View> colours, depths;
    for (uint32_t k = 0; k < bands; ++k) {
        // Band k's rows at `at` (and `depth_at`), whatever k.
        const auto colour =
            over("msaa color", TextureFormat::Rgba16Float, c.msaa, at - k * colour_band, colour_plane * c.msaa);
        const auto depth =
            over("depth", TextureFormat::Depth32Float, c.msaa, depth_at - k * depth_band, depth_plane * c.msaa);
        if (!colour || !depth) return;
        colours.push_back(colour->create_view());
        depths.push_back(depth->create_view());
    }
    band_rows_ = rows;
    band_colour_ = std::move(colours);
    band_depth_ = std::move(depths);
    scene_memory_ = memory.create_view();
    nearest_depth_ = nearest->create_view();
    // Neither is in use with the nearest depth's bytes: from just past them.
    scene_memory_from_ = nearest->memory_end();
    // The whole-frame targets go; the first band's stand for them.
    msaa_color_ = band_colour_[0];
    depth_ = band_depth_[0];
}

std::vector<render::PixelBox> Engine::scene_bands(const render::PixelBox& area) const {
    if (!band_rows_) return {area};
    std::vector<render::PixelBox> out;
    const uint32_t end = area[1] + area[3];
    for (uint32_t top = area[1] / band_rows_ * band_rows_; top < end; top += band_rows_) {
        const uint32_t y0 = std::max(top, area[1]), y1 = std::min(top + band_rows_, end);
        if (y1 > y0) out.push_back({area[0], y0, area[2], y1 - y0});
    }
    return out;
}

const Engine::View& Engine::band_colour(const render::PixelBox& area) const {
    return band_rows_ ? band_colour_[area[1] / band_rows_] : msaa_color_;
}

const Engine::View& Engine::band_depth(const render::PixelBox& area) const {
    return band_rows_ ? band_depth_[area[1] / band_rows_] : depth_;
}

void Engine::encode_nearest_depth(gpu::CommandEncoder& encoder, const render::PixelBox& area) {
    using E = gpu::BindGroupLayoutEntry;
    if (!nearest_depth_pipeline_) {
        nearest_depth_layout_ = device_.create_bind_group_layout(
            {"scene depth samples", {E::texture(0, gpu::ShaderStage::Fragment, gpu::TextureSampleType::Depth, true)}});
        gpu::RenderPipelineDescriptor d;
        d.label = "nearest depth";
        d.layout = device_.create_pipeline_layout({"nearest depth", {nearest_depth_layout_}});
        d.vertex.module = gpu::embedded_shader(device_, "vs_bg.vert");
        d.vertex.entry_point = "main";
        gpu::FragmentState f;
        f.module = gpu::embedded_shader(device_, "fs_depth_nearest.frag");
        f.entry_point = "main";
        d.fragment = std::move(f);
        d.depth_stencil =
            gpu::DepthStencilState{TextureFormat::Depth32Float, true, gpu::CompareFunction::Always, 0, 0, 0};
        nearest_depth_pipeline_ = device_.create_render_pipeline(d);
    }
    const uint32_t band = area[1] / band_rows_;
    if (nearest_depth_groups_.size() <= band) nearest_depth_groups_.resize(band + 1);
    if (!nearest_depth_groups_[band]) {
        nearest_depth_groups_[band] =
            device_.create_bind_group({"scene depth samples", nearest_depth_layout_, {{0, band_depth_[band]}}});
    }
    gpu::RenderPassDescriptor d{
        "nearest depth",
        {},
        gpu::RenderPassDepthStencilAttachment{nearest_depth_, gpu::LoadOp::Load, gpu::StoreOp::Store, 1.0f}};
    d.render_area = area;
    gpu::RenderPassEncoder pass = encoder.begin_render_pass(d);
    pass.set_scissor_rect(area[0], area[1], area[2], area[3]);
    pass.set_pipeline(nearest_depth_pipeline_);
    pass.set_bind_group(0, nearest_depth_groups_[band]);
    pass.draw(3);
    pass.end();
}

}  // namespace engine
