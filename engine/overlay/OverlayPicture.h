#pragma once
// Overlay pictures on the GPU: each kept layer's picture is uploaded once
// when the layers are set; every frame then writes one small parameter block
// per piece (where it lies, how large, turned, opaque, blurred, uncovered).
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/gpu/BindGroup.h"
#include "engine/gpu/Device.h"
#include "engine/overlay/LayerState.h"
#include "engine/overlay/OverlayLayer.h"

namespace engine {

using Vec4f = std::array<float, 4>;
using Mat4f = std::array<float, 16>;  // column-major

// The uniform record of one piece (std140, 80 bytes).
struct OverlayParams {
    Vec4f center{};  // flat: NDC centre, w 0; scene: world centre on z = 0, w 1
    Vec4f half{};    // flat: half size in frame heights x 2; scene: world units
    Vec4f fx{};      // opacity, blur radius in texels, reveal, 0
    Vec4f texel{};   // 1 / texture width, 1 / texture height, cos and sin of the clockwise turn
    Vec4f uv{};      // the piece's box in the picture: x, y, w, h

    bool operator==(const OverlayParams&) const = default;
};
static_assert(sizeof(OverlayParams) == 80);

struct GpuPiece {
    gpu::Buffer params{};    // "overlay params", 80 bytes
    gpu::BindGroup group{};  // "overlay": picture view, sampler, params
    overlay::Piece box{};
};

// One kept layer: the record without its pixels (they live in the texture,
// held through the pieces' bind groups), and at least one piece.
struct GpuOverlay {
    overlay::OverlayLayer layer{};
    uint32_t texture_width = 0;  // below the picture's size when it was scaled to fit the GPU
    uint32_t texture_height = 0;
    std::vector<GpuPiece> pieces{};
};

// What the engine core's first pass found for one overlay at the frame's time.
struct OverlayEntry {
    overlay::LayerState state{};  // opacity already times the facing factor when anchored
    float x = 0.0f;               // centre, frame fractions, y down; shift, anchor and keep-in-frame applied
    float y = 0.0f;
    float half_w = 0.0f;  // frame widths
    float half_h = 0.0f;  // frame heights
};

// Where the device screen is this frame, for leader lines that start at an anchor.
struct AnchorFrame {
    Vec4f video{0, 0, 1, 1};  // part of the displayed video on the screen: x, y, w, h
    float screen_half_w = 1.0f;
    float screen_half_h = 1.0f;
    float screen_z = 0.0f;
    Mat4f model{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Mat4f view_proj{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool anchors_show = true;  // the engine core lets anchored layers show this frame
};

struct OverlayFrame {
    double t = 0.0;
    float aspect = 1.0f;                  // output width / height
    float plane_scale = 1.0f;             // K: world units per half frame height on the overlay plane
    float plane_offset = 0.0f;            // Y: vertical offset of that plane
    float facing = 1.0f;                  // facing factor of anchored layers
    std::optional<AnchorFrame> anchor{};  // absent without a scene state
};

// The parameter blocks of every piece (pieces_of order) of `layer`, the
// i-th overlay, or none when it is not drawn at the frame's time. Pure;
// `entries` holds the first pass's result of every overlay, `texture_size`
// the size the layer's picture was uploaded at.
std::optional<std::vector<OverlayParams>> overlay_piece_params(const overlay::OverlayLayer& layer, size_t i,
                                                               std::span<const std::optional<OverlayEntry>> entries,
                                                               const OverlayFrame& frame,
                                                               std::array<uint32_t, 2> texture_size);

// Whether a layer's picture can be uploaded: both sides above 0 and enough bytes.
bool overlay_uploadable(const overlay::OverlayLayer& layer);

// A picture shrunk (area average) so that neither side exceeds `max_side`;
// returned as given when it fits.
struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba{};
};
Picture fit_picture(uint32_t width, uint32_t height, std::vector<uint8_t> rgba, uint32_t max_side);

// The GPU objects the overlays are drawn with, owned by the engine core.
struct OverlayResources {
    gpu::Device device;
    gpu::BindGroupLayout layout{};  // binding 0 picture, 1 sampler, 2 params
    gpu::Sampler sampler{};
};

// Uploads the layers that can be drawn (in order) and makes each piece's
// buffer and bind group; the others are dropped without a report.
std::vector<GpuOverlay> make_gpu_overlays(const OverlayResources& res, std::vector<overlay::OverlayLayer> layers);

// Writes this frame's parameters of every drawn overlay; one flag per
// overlay, true when it is drawn.
std::vector<bool> write_overlay_params(const gpu::Queue& queue, std::span<const GpuOverlay> overlays,
                                       std::span<const std::optional<OverlayEntry>> entries, const OverlayFrame& frame);

}  // namespace engine
