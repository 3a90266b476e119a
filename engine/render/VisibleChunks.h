#pragma once
// The body's triangles that show at any sample of a frame. A software
// rasterizer at msaa 4 runs the whole finish shader for every fragment a
// triangle covers, hidden or not, and the body lies many deep (both faces,
// the parts inside), so a frame first draws which triangle each sample
// shows with a one-line shader, reads that back, and shades only the
// triangles seen, in their own order. The pass draws the body and its screen
// as the scene pass does (the same vertex stage, samples, tests and order),
// so a triangle it finds unseen wins no sample there either: the picture is
// the same to the bit.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/gpu/BindGroup.h"
#include "engine/gpu/Buffer.h"
#include "engine/gpu/CommandEncoder.h"
#include "engine/gpu/Device.h"
#include "engine/gpu/RenderPipeline.h"
#include "engine/gpu/Texture.h"
#include "engine/render/BodyPass.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/OcclusionPass.h"
#include "engine/render/Resources.h"

namespace engine::render {

class VisibleChunks {
public:
    VisibleChunks() = default;
    // Whether a renderer of `msaa` samples on `device` can use the pass: a
    // software device (where hidden fragments cost their shading) drawing
    // four samples, with the triangle's index in the fragment stage.
    static bool wanted(const gpu::Device& device, uint32_t msaa);
    // Over the scene's own four-sample targets, which the scene pass clears
    // after it: `color` (Rgba16Float, sampled too) and `depth`. The ids are
    // gathered a band of rows at a time into a target of the band's size in
    // the memory of `gather_memory` (none: its own), which nothing uses
    // while the pass runs; a band holds no more than that memory.
    VisibleChunks(const gpu::Device& device, const Layouts& layouts, const gpu::TextureView& color,
                  const gpu::TextureView& depth, const gpu::Texture& gather_memory = {});

    explicit operator bool() const { return static_cast<bool>(body_); }
    // Draws the ids into these targets from now on (of the frame's size and
    // samples): a large frame's band's own.
    void draw_into(const gpu::TextureView& color, const gpu::TextureView& depth);

    // Records the pass over `box` of the frame (all of it when none) and its
    // copy back, with `globals` bound: the body less the chunks `hidden`
    // marks, then its screen. False (nothing recorded) for a body with more
    // triangles than its ids can tell apart.
    bool encode(gpu::CommandEncoder& encoder, const gpu::BindGroup& globals, const GpuMesh& body,
                const GpuMesh& screen, const std::vector<bool>* hidden, const std::optional<PixelBox>& box);
    // Once the queue has waited for that work: notes the triangles of `body`
    // the box's samples show, for boxes drawn and read one after another (a
    // large frame's bands).
    void read_seen(const GpuMesh& body);
    // The same for the last box, then marks in `hidden` (made one flag per
    // chunk) every chunk of `body` no sample of the boxes read showed, and
    // uploads the triangles some sample showed for shown(); how many chunks
    // it marked that were not marked before.
    uint32_t mark_unseen(const GpuMesh& body, std::vector<bool>& hidden);
    // The triangles the last mark_unseen found shown.
    const ShownTriangles& shown() const { return shown_; }
    // The target the ids are gathered into (none before the first pass).
    const gpu::TextureView& gathered() const { return gathered_; }

    // The ids are gathered and come back a band of rows at a time, through
    // one target and one buffer of at most this many bytes each (a further
    // band is gathered, copied and waited for in mark_unseen): a 3840x2160
    // frame's box is up to 127 MiB of ids, a 1280x720 one's fits in one band.
    static constexpr uint64_t kBandBytes = uint64_t(16) << 20;
    void band_bytes(uint64_t bytes) { band_bytes_ = std::max<uint64_t>(bytes, 1); }

private:
    // The gathered ids and their copy, a band of rows of a box width x
    // height, kept as large as the largest band yet.
    void hold(uint32_t width, uint32_t height);
    // Records the gathering of the band of the box from `first_row` and its
    // copy into the buffer.
    void encode_band(gpu::CommandEncoder& encoder, uint32_t first_row) const;
    void upload_shown(const GpuMesh& body, const std::vector<bool>& seen);

    std::optional<gpu::Device> device_;
    gpu::TextureView color_, depth_, gathered_;
    gpu::Texture gather_memory_;
    gpu::Buffer readback_;
    gpu::RenderPipeline body_, screen_, gather_;
    gpu::BindGroup gather_group_;
    gpu::BindGroupLayout ids_layout_;
    PixelBox read_{};  // the frame pixels copied back
    gpu::Extent held_{0, 0};  // the copy's size
    uint64_t band_bytes_ = kBandBytes;
    uint32_t band_rows_ = 1;  // the box's rows copied back at a time
    uint32_t row_bytes_ = 0;
    ShownTriangles shown_;
    std::vector<uint32_t> shown_indices_;
    std::vector<uint32_t> chunk_of_;  // each triangle's chunk, for the mesh last asked
    uint32_t chunk_of_count_ = 0;
    // What the boxes read since the last mark_unseen showed.
    std::vector<bool> seen_, seen_triangles_;
};

}  // namespace engine::render
