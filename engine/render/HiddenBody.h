#pragma once
// The pieces of a device body its own screen hides. The screen is opaque and
// drawn in every pass that draws the body as the eye sees it, so a piece
// behind the screen's plane that is seen only through the screen adds
// nothing there: left out, it spares a software rasterizer the body's
// smallest triangles (the camera module's, seen from the front).
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/GpuMesh.h"

namespace engine::render {

// One flag per chunk of `body`, true where `screen` hides it from an eye at
// `eye` (model space, as the body's vertices are); empty when the screen
// hides nothing (not flat, a lid, the eye behind it).
std::vector<bool> hidden_chunks(const GpuMesh& body, const GpuMesh& screen, const mesh::Vec3& eye);

}  // namespace engine::render
