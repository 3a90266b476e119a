#pragma once
// The pieces of a device body its own screen hides. The screen is opaque and
// drawn in every pass that draws the body as the eye sees it, so a piece
// behind the screen's plane that is seen only through the screen adds
// nothing there: left out, it spares a software rasterizer the body's
// smallest triangles (the camera module's, seen from the front).
#include <optional>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/GpuMesh.h"

namespace engine::render {

// A box in the plane of the flat outline whose every point lies inside it by
// `margin` or more (the inset of the outline's bounds whose corners do); none
// when no inset does.
struct InnerBox {
    float lo_x = 0, lo_y = 0, hi_x = 0, hi_y = 0;
};
std::optional<InnerBox> inner_box(const GpuMesh::Flat& flat, float margin);

// One flag per chunk of `body`, true where `screen` hides it from an eye at
// `eye` (model space, as the body's vertices are); empty when the screen
// hides nothing (not flat, a lid, the eye behind it).
std::vector<bool> hidden_chunks(const GpuMesh& body, const GpuMesh& screen, const mesh::Vec3& eye);

}  // namespace engine::render
