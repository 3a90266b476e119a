#include "ffi/OverlayConversion.h"

#include <cmath>

#include "engine/util/Num.h"
#include "ffi/Fault.h"
#include "ffi/TextAnimNumbers.h"

namespace ffi {

namespace {

namespace ov = engine::overlay;

static_assert(static_cast<size_t>(ov::LayerDepth::Scene) + 1 ==
              ostrel::caseCount<ostrel::LayerDepth>());

bool drawable(const ostrel::OverlayLayer& l) {
    return l.width != 0 && l.height != 0 &&
           l.rgba.size() >= engine::num::byte_count(l.width, l.height);
}

ov::OverlayLayer to_engine_layer(const ostrel::OverlayLayer& l) {
    ov::OverlayLayer e;
    e.line_to = l.lineTo;
    e.rgba = l.rgba;
    e.pieces.reserve(l.pieces.size());
    for (const ostrel::OverlayPiece& p : l.pieces) {
        e.pieces.push_back({p.x, p.y, p.w, p.h, p.letter, p.word, p.line});
    }
    e.start = l.start;
    e.end = l.end;
    e.dur_in = l.durIn;
    e.dur_out = l.durOut;
    if (l.anchor && l.anchor->size() == 2 && std::isfinite((*l.anchor)[0]) &&
        std::isfinite((*l.anchor)[1])) {
        e.anchor = std::array<float, 2>{(*l.anchor)[0], (*l.anchor)[1]};
    }
    e.width = l.width;
    e.height = l.height;
    e.x = l.x;
    e.y = l.y;
    e.size = l.size;
    e.rotation_deg = std::isfinite(l.rotationDeg) ? l.rotationDeg : 0.0f;
    e.keep_in_frame = l.keepInFrame;
    e.depth = static_cast<ov::LayerDepth>(ostrel::caseIndex(decode(l.depth, "layer.depth")));
    e.anim_in = engine_anim_number(l.animIn, "layer.animIn");
    e.anim_out = engine_anim_number(l.animOut, "layer.animOut");
    return e;
}

}  // namespace

std::vector<ov::OverlayLayer> to_engine_overlays(std::span<const ostrel::OverlayLayer> layers) {
    std::vector<ov::OverlayLayer> out;
    out.reserve(layers.size());
    for (const ostrel::OverlayLayer& l : layers) {
        // Every layer's enums cross the boundary, drawn or not.
        decode(l.depth, "layer.depth");
        decode(l.animIn, "layer.animIn");
        decode(l.animOut, "layer.animOut");
        if (drawable(l)) out.push_back(to_engine_layer(l));
    }
    return out;
}

}  // namespace ffi
