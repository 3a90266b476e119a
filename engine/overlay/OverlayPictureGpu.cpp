// Overlay pictures onto the GPU while a frame shows them, and the per-frame
// writes of their pieces' parameters.
#include <algorithm>
#include <cstring>
#include <span>

#include "engine/overlay/OverlayAnim.h"
#include "engine/overlay/OverlayPicture.h"
#include "engine/util/Num.h"

namespace engine {

bool overlay_uploadable(const overlay::OverlayLayer& layer) {
    return layer.width > 0 && layer.height > 0 && layer.rgba.size() / 4 >= uint64_t(layer.width) * layer.height;
}

std::vector<GpuOverlay> kept_overlays(std::vector<overlay::OverlayLayer> layers, uint32_t max_side) {
    std::vector<GpuOverlay> out;
    out.reserve(layers.size());
    for (overlay::OverlayLayer& layer : layers) {
        if (!overlay_uploadable(layer)) continue;
        const auto [w, h] = fitted_size(layer.width, layer.height, std::max(max_side, 1u));
        out.push_back({std::move(layer), w, h, std::nullopt});
    }
    return out;
}

namespace {

GpuOverlayDraw upload(const OverlayResources& res, const GpuOverlay& o) {
    const overlay::OverlayLayer& layer = o.layer;
    const uint32_t w = o.texture_width, h = o.texture_height;
    // A picture past the GPU's limit is drawn smaller rather than failing the frame;
    // one that fits is written from the bytes the layer shares, uncopied.
    const bool fits = w == layer.width && h == layer.height;
    const Picture pic = fits ? Picture{} : fit_picture(layer.width, layer.height, layer.rgba.copy(), std::max(w, h));
    const std::span<const uint8_t> pixels = fits ? layer.rgba.span() : std::span<const uint8_t>(pic.rgba);
    gpu::Texture texture = res.device.create_texture(
        {"still input", {w, h}, 1, 1, gpu::TextureFormat::Rgba8UnormSrgb,
         gpu::TextureUsage::CopyDst | gpu::TextureUsage::TextureBinding});
    res.device.queue().write_texture({texture, 0, {}}, std::as_bytes(pixels).first(size_t(w) * h * 4), {0, w * 4},
                                     {w, h});
    const gpu::TextureView view = texture.create_view();

    const size_t pieces = overlay::pieces_of(layer).size();
    GpuOverlayDraw d;
    d.params = res.device.create_buffer({"overlay params", kOverlayParamsStride * (pieces - 1) + sizeof(OverlayParams),
                                         gpu::BufferUsage::Uniform | gpu::BufferUsage::CopyDst});
    d.groups.reserve(pieces);
    for (size_t k = 0; k < pieces; ++k) {
        d.groups.push_back(res.device.create_bind_group(
            {"overlay",
             res.layout,
             {{0, view},
              {1, res.sampler},
              {2, gpu::BufferBinding{d.params, kOverlayParamsStride * k, sizeof(OverlayParams)}}}}));
    }
    return d;
}

}  // namespace

std::vector<bool> write_overlay_params(const OverlayResources& res, std::span<GpuOverlay> overlays,
                                       std::span<const std::optional<OverlayEntry>> entries,
                                       const OverlayFrame& frame) {
    std::vector<bool> drawn(overlays.size(), false);
    std::vector<std::byte> records;
    for (size_t i = 0; i < overlays.size(); ++i) {
        GpuOverlay& o = overlays[i];
        const auto params = overlay_piece_params(o.layer, i, entries, frame, {o.texture_width, o.texture_height});
        if (!params || params->empty()) {
            o.draw.reset();  // a frame in flight keeps what it binds
            continue;
        }
        if (!o.draw) o.draw = upload(res, o);
        // Every piece's record in one write, each at its binding's offset.
        const size_t n = std::min(params->size(), o.draw->groups.size());
        records.assign(kOverlayParamsStride * (n - 1) + sizeof(OverlayParams), std::byte{0});
        for (size_t k = 0; k < n; ++k) {
            std::memcpy(records.data() + kOverlayParamsStride * k, &(*params)[k], sizeof(OverlayParams));
        }
        res.device.queue().write_buffer(o.draw->params, 0, records);
        drawn[i] = true;
    }
    return drawn;
}

}  // namespace engine
