// Overlay pictures onto the GPU when the layers are set, and the per-frame
// writes of their pieces' parameters.
#include <algorithm>
#include <span>

#include "engine/overlay/OverlayAnim.h"
#include "engine/overlay/OverlayPicture.h"
#include "engine/util/Num.h"

namespace engine {

bool overlay_uploadable(const overlay::OverlayLayer& layer) {
    return layer.width > 0 && layer.height > 0 && layer.rgba.size() / 4 >= uint64_t(layer.width) * layer.height;
}

std::vector<GpuOverlay> make_gpu_overlays(const OverlayResources& res, std::vector<overlay::OverlayLayer> layers) {
    std::vector<GpuOverlay> out;
    out.reserve(4);
    const gpu::Queue queue = res.device.queue();
    const uint32_t max_side = std::max(res.device.adapter_info().max_texture_dimension_2d, 1u);
    for (overlay::OverlayLayer& layer : layers) {
        if (!overlay_uploadable(layer)) {
            layer.rgba = {};
            continue;
        }
        // A picture past the GPU's limit is drawn smaller rather than failing the frame;
        // one that fits is written from the bytes the layer shares, uncopied.
        const bool fits = layer.width <= max_side && layer.height <= max_side;
        Picture pic = fits ? Picture{layer.width, layer.height, {}}
                           : fit_picture(layer.width, layer.height, layer.rgba.copy(), max_side);
        const std::span<const uint8_t> pixels = fits ? layer.rgba.span() : std::span<const uint8_t>(pic.rgba);
        gpu::Texture texture =
            res.device.create_texture({"still input",
                                       {pic.width, pic.height},
                                       1,
                                       1,
                                       gpu::TextureFormat::Rgba8UnormSrgb,
                                       gpu::TextureUsage::CopyDst | gpu::TextureUsage::TextureBinding});
        const size_t bytes = size_t(pic.width) * pic.height * 4;
        queue.write_texture({texture, 0, {}}, std::as_bytes(pixels).first(bytes), {0, pic.width * 4},
                            {pic.width, pic.height});
        const gpu::TextureView view = texture.create_view();
        pic.rgba = {};
        layer.rgba = {};

        GpuOverlay g{std::move(layer), pic.width, pic.height, {}};
        for (const overlay::Piece& box : overlay::pieces_of(g.layer)) {
            gpu::Buffer params = res.device.create_buffer(
                {"overlay params", sizeof(OverlayParams), gpu::BufferUsage::Uniform | gpu::BufferUsage::CopyDst});
            gpu::BindGroup group = res.device.create_bind_group(
                {"overlay",
                 res.layout,
                 {{0, view}, {1, res.sampler}, {2, gpu::BufferBinding{params, 0, sizeof(OverlayParams)}}}});
            g.pieces.push_back({std::move(params), std::move(group), box});
        }
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<bool> write_overlay_params(const gpu::Queue& queue, std::span<const GpuOverlay> overlays,
                                       std::span<const std::optional<OverlayEntry>> entries,
                                       const OverlayFrame& frame) {
    std::vector<bool> drawn(overlays.size(), false);
    for (size_t i = 0; i < overlays.size(); ++i) {
        const GpuOverlay& o = overlays[i];
        const auto params = overlay_piece_params(o.layer, i, entries, frame, {o.texture_width, o.texture_height});
        if (!params) continue;
        for (size_t k = 0; k < o.pieces.size() && k < params->size(); ++k) {
            queue.write_buffer(o.pieces[k].params, 0, std::as_bytes(std::span(&(*params)[k], 1)));
        }
        drawn[i] = true;
    }
    return drawn;
}

}  // namespace engine
