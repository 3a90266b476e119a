#pragma once
// Overlay layers as they enter the engine.
#include <span>
#include <vector>

#include "OstrelBindings/OverlayLayer.h"
#include "engine/overlay/OverlayLayer.h"

namespace ffi {

// One engine layer per drawable interface layer, in order: a layer with a
// zero width or height, or fewer than width x height x 4 picture bytes, is
// left out, so `lineTo` indices count only the layers kept. Animations go to
// the engine's numbering; an anchor passes only as two finite numbers; a
// non-finite turn becomes 0. Throws Fault for an enum value that is no case.
std::vector<engine::overlay::OverlayLayer> to_engine_overlays(
    std::span<const ostrel::OverlayLayer> layers);

}  // namespace ffi
