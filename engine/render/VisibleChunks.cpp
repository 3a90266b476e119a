#include "engine/render/VisibleChunks.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "engine/gpu/ShaderModule.h"
#include "engine/render/BodyPass.h"

namespace engine::render {

using gpu::BufferUsage;
using gpu::LoadOp;
using gpu::RenderPassEncoder;
using gpu::StoreOp;
using gpu::TextureFormat;

namespace {

// Ids are two digits of base 2048 (fs_body_id), index + 1.
constexpr uint32_t kMostTriangles = 2048u * 2048u - 1u;

}  // namespace

bool VisibleChunks::wanted(const gpu::Device& device, uint32_t msaa) {
    return msaa == 4 && device.adapter_info().kind == gpu::AdapterKind::Cpu && device.adapter_info().primitive_id;
}

VisibleChunks::VisibleChunks(const gpu::Device& device, const Layouts& layouts, const gpu::TextureView& color,
                             const gpu::TextureView& depth, const gpu::Texture& gather_memory)
    : device_(device), color_(color), depth_(depth), gather_memory_(gather_memory) {
    const gpu::BindGroupLayout ids_layout = device.create_bind_group_layout(
        {"body ids", {gpu::BindGroupLayoutEntry::texture(0, gpu::ShaderStage::Fragment, gpu::TextureSampleType::Float,
                                                         true)}});
    ids_layout_ = ids_layout;
    gather_group_ = device.create_bind_group({"body ids", ids_layout, {{0, color_}}});
    gpu::RenderPipelineDescriptor d;
    d.label = "body ids gather";
    d.layout = device.create_pipeline_layout({"body ids gather", {ids_layout}});
    d.vertex.module = gpu::embedded_shader(device, "vs_body_ids_gather.vert");
    d.vertex.entry_point = "main";
    gpu::FragmentState f;
    f.module = gpu::embedded_shader(device, "fs_body_ids_gather.frag");
    f.entry_point = "main";
    f.targets.push_back({TextureFormat::Rgba32Float, std::nullopt, true});
    d.fragment = std::move(f);
    gather_ = device.create_render_pipeline(d);
    body_ = body_id_pipeline(device, layouts, 4, false);
    screen_ = body_id_pipeline(device, layouts, 4, true);
}

void VisibleChunks::hold(uint32_t width, uint32_t height) {
    const uint64_t texel = gpu::bytes_per_texel(TextureFormat::Rgba32Float);
    // A sixteenth spare for the rows' padding.
    const uint64_t room = gather_memory_ ? gather_memory_.memory_end() / 16 * 15 : band_bytes_;
    const uint64_t most = std::min(band_bytes_, room);
    const uint32_t band = uint32_t(std::clamp<uint64_t>(most / (texel * std::max(width, 1u)), 1, height));
    band_rows_ = band;
    // The band's own size: a target over other memory costs no pages to remake.
    if (!gathered_ || gathered_.size() != gpu::Extent{width, band}) {
        const gpu::TextureDescriptor d{"body ids gathered",
                                       {width, band},
                                       1,
                                       1,
                                       TextureFormat::Rgba32Float,
                                       gpu::TextureUsage::RenderAttachment | gpu::TextureUsage::CopySrc};
        gathered_ = (gather_memory_ ? device_->create_texture_over(d, gather_memory_) : device_->create_texture(d))
                        .create_view();
    }
    if (readback_ && held_.width >= width && held_.height >= band) return;
    held_ = {std::max(held_.width, width), std::max(held_.height, band)};
    row_bytes_ = held_.width * uint32_t(texel);
    readback_ = device_->create_buffer(
        {"body ids read back", uint64_t(row_bytes_) * held_.height, BufferUsage::CopyDst | BufferUsage::MapRead});
}

void VisibleChunks::encode_band(gpu::CommandEncoder& encoder, uint32_t first_row) const {
    const uint32_t rows = std::min(band_rows_, read_[3] - first_row);
    encoder.take_over(gathered_.texture());
    {
        gpu::RenderPassDescriptor gather{"body ids gathered",
                                         {{gathered_, std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 0}}},
                                         std::nullopt};
        gather.render_area = PixelBox{0, 0, read_[2], rows};
        RenderPassEncoder pass = encoder.begin_render_pass(gather);
        pass.set_scissor_rect(0, 0, read_[2], rows);
        pass.set_pipeline(gather_);
        pass.set_bind_group(0, gather_group_);
        pass.draw(3, 1, 0, read_[0] + ((read_[1] + first_row) << 16));
        pass.end();
    }
    encoder.copy_texture_to_buffer({gathered_.texture(), 0, {0, 0}}, {readback_, {0, row_bytes_}}, {read_[2], rows});
}

void VisibleChunks::draw_into(const gpu::TextureView& color, const gpu::TextureView& depth) {
    if (color.texture().state() == color_.texture().state()) return;
    color_ = color;
    depth_ = depth;
    gather_group_ = device_->create_bind_group({"body ids", ids_layout_, {{0, color_}}});
}

bool VisibleChunks::encode(gpu::CommandEncoder& encoder, const gpu::BindGroup& globals, const GpuMesh& body,
                           const GpuMesh& screen, const std::vector<bool>* hidden, const std::optional<PixelBox>& box) {
    if (body.index_count / 3 > kMostTriangles) return false;
    const gpu::Extent frame = color_.size();
    read_ = box ? *box : PixelBox{0, 0, frame.width, frame.height};
    hold(read_[2], read_[3]);
    {
        // Cleared in the box only: nothing reads the targets around it, and
        // a large frame's multisampled memory is then touched only where the
        // device is.
        gpu::RenderPassDescriptor ids{
            "body ids",
            {{color_, std::nullopt, LoadOp::Clear, StoreOp::Store, {0, 0, 0, 0}}},
            gpu::RenderPassDepthStencilAttachment{depth_, LoadOp::Clear, StoreOp::Discard, 1.0f}};
        ids.render_area = read_;
        RenderPassEncoder pass = encoder.begin_render_pass(ids);
        pass.set_scissor_rect(read_[0], read_[1], read_[2], read_[3]);
        pass.set_bind_group(0, globals);
        pass.set_pipeline(body_);
        pass.set_vertex_buffer(0, body.vertices);
        pass.set_index_buffer(body.indices, gpu::IndexFormat::Uint32);
        BodyPass::draw_shown(pass, body, hidden, 0, body.index_count);
        pass.set_pipeline(screen_);
        draw_whole(pass, screen);
        pass.end();
    }
    encode_band(encoder, 0);
    return true;
}

void VisibleChunks::read_seen(const GpuMesh& body) {
    const uint32_t triangles = body.index_count / 3;
    if (chunk_of_count_ != body.index_count || chunk_of_.size() != triangles) {
        chunk_of_.assign(triangles, 0);
        for (size_t c = 0; c < body.chunks.size(); ++c) {
            const GpuMesh::Chunk& k = body.chunks[c];
            for (uint32_t t = k.first / 3; t < (k.first + k.count) / 3 && t < triangles; ++t) chunk_of_[t] = uint32_t(c);
        }
        chunk_of_count_ = body.index_count;
    }
    if (seen_.size() != body.chunks.size() || seen_triangles_.size() != triangles) {
        seen_.assign(body.chunks.size(), false);
        seen_triangles_.assign(triangles, false);
    }
    const size_t row_floats = size_t(read_[2]) * 4;
    std::vector<float> row(row_floats);
    for (uint32_t first = 0; first < read_[3]; first += band_rows_) {
        // The first band came back with the pass; each further one is gathered and copied now.
        if (first > 0) {
            gpu::CommandEncoder encoder = device_->create_command_encoder("body ids band");
            encode_band(encoder, first);
            if (!device_->queue().submit(encoder.finish()).ok() || !device_->queue().wait().ok()) {
                // Ids not read hide nothing: every triangle is drawn, as without the pass.
                seen_.assign(seen_.size(), true);
                seen_triangles_.assign(triangles, true);
                return;
            }
        }
        const auto bytes = readback_.mapped();
        const uint32_t rows = std::min(band_rows_, read_[3] - first);
        for (uint32_t y = 0; y < rows; ++y) {
            std::memcpy(row.data(), bytes.data() + size_t(y) * row_bytes_, row_floats * sizeof(float));
            for (const float id : row) {
                // Whole numbers below 2^22, exact as floats.
                if (!(id >= 1.0f)) continue;
                const auto t = static_cast<uint32_t>(id) - 1;
                if (t >= triangles) continue;
                seen_[chunk_of_[t]] = true;
                seen_triangles_[t] = true;
            }
        }
    }
}

uint32_t VisibleChunks::mark_unseen(const GpuMesh& body, std::vector<bool>& hidden) {
    read_seen(body);
    if (hidden.size() != body.chunks.size()) hidden.assign(body.chunks.size(), false);
    uint32_t marked = 0;
    for (size_t c = 0; c < seen_.size(); ++c) {
        if (seen_[c] || hidden[c]) continue;
        hidden[c] = true;
        ++marked;
    }
    upload_shown(body, seen_triangles_);
    seen_.clear();
    seen_triangles_.clear();
    return marked;
}

void VisibleChunks::upload_shown(const GpuMesh& body, const std::vector<bool>& seen) {
    shown_.runs.clear();
    shown_indices_.clear();
    if (!body.host_indices || body.host_indices->size() != body.index_count) {
        shown_.indices = {};
        return;
    }
    for (const MeshRun& run : body.runs) {
        const auto first = static_cast<uint32_t>(shown_indices_.size());
        for (uint32_t i = run.first; i + 2 < run.first + run.count; i += 3) {
            if (!seen[i / 3]) continue;
            shown_indices_.insert(shown_indices_.end(), body.host_indices->begin() + i, body.host_indices->begin() + i + 3);
        }
        const auto count = static_cast<uint32_t>(shown_indices_.size()) - first;
        if (count > 0) shown_.runs.push_back({run.shading, first, count});
    }
    const uint64_t bytes = uint64_t(body.index_count) * sizeof(uint32_t);
    if (!shown_.indices || shown_.indices.size() < bytes) {
        shown_.indices = device_->create_buffer({"body shown", bytes, BufferUsage::Index | BufferUsage::CopyDst});
    }
    if (!shown_indices_.empty()) device_->queue().write_buffer(shown_.indices, 0, std::as_bytes(std::span(shown_indices_)));
}

}  // namespace engine::render
