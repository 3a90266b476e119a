#pragma once
// Overlay pictures on the GPU: a kept layer's picture is uploaded when a
// frame first shows it and let go once a frame no longer does, so a renderer
// holds textures for what it draws, not for every layer it was handed. Every
// frame writes one small parameter block per piece (where it lies, how large,
// turned, opaque, blurred, uncovered).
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

// A piece's record lies this far from the one before it in its layer's
// buffer: no device asks more of a uniform binding's offset.
inline constexpr uint64_t kOverlayParamsStride = 256;

// What a layer is drawn with while it shows: its picture's texture (held
// through the groups) and one buffer of every piece's record, each device
// allocation made once a layer rather than once a piece.
struct GpuOverlayDraw {
    gpu::Buffer params{};                  // "overlay params", kOverlayParamsStride a piece
    std::vector<gpu::BindGroup> groups{};  // "overlay", one a piece (pieces_of order): picture, sampler, record
};

// One kept layer: the record with its picture's bytes (shared with whoever
// handed them, uploaded whenever it shows), and its GPU objects while it does.
struct GpuOverlay {
    overlay::OverlayLayer layer{};
    uint32_t texture_width = 0;  // below the picture's size when it is scaled to fit the GPU
    uint32_t texture_height = 0;
    std::optional<GpuOverlayDraw> draw{};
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

// The size a width x height picture is drawn at when neither side may exceed `max_side`.
std::array<uint32_t, 2> fitted_size(uint32_t width, uint32_t height, uint32_t max_side);

// A picture shrunk (area average) to fitted_size; returned as given when it fits.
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

// The layers that can be drawn (in order), none on the GPU yet; the others
// are dropped without a report. `max_side`: the GPU's largest texture side.
std::vector<GpuOverlay> kept_overlays(std::vector<overlay::OverlayLayer> layers, uint32_t max_side);

// Writes this frame's parameters of every drawn overlay, uploading the
// picture of one that shows for the first time and letting go of the GPU
// objects of those that do not show; one flag per overlay, true when it is drawn.
std::vector<bool> write_overlay_params(const OverlayResources& res, std::span<GpuOverlay> overlays,
                                       std::span<const std::optional<OverlayEntry>> entries, const OverlayFrame& frame);

}  // namespace engine
