#pragma once
// The pieces of a device body its own screen hides. The screen is opaque and
// drawn in every pass that draws the body as the eye sees it, so a piece
// behind the screen's plane that is seen only through the screen adds
// nothing there: left out, it spares a software rasterizer the body's
// smallest triangles (the camera module's, seen from the front).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Vec.h"
#include "engine/render/GpuMesh.h"
#include "engine/scene/Globals.h"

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

// `hidden` (one flag per chunk of `body`, or empty: none hidden yet) with
// the chunks wholly outside the view marked too: every corner of the piece's
// box beyond one side of the clip volume of `clip` (the view's projection
// times the body's model matrix, as its vertex stage draws it). Such a piece
// covers no pixel; left out, it spares the software rasterizer its vertices
// (a close-up shows a part of the device). Not for a body with a lid, whose
// vertex stage moves the lid's pieces. Answers how many it marked.
uint32_t hide_outside_view(const GpuMesh& body, const Mat4& clip, std::vector<bool>& hidden);

// Frame pixels (x right, y down) of a model-space point as the device
// vertex stage places it in a `width` x `height` frame; false at or behind
// the eye.
bool to_pixel(const Globals& g, const mesh::Vec3& p, float width, float height, float& x, float& y);

// The frame pixels (x, y, width, height) whose every sample shows the
// screen of the primary device as `g` places `body` and `screen` in a
// `width` x `height` frame: the projection of the screen's inner box kept
// `edge` pixels inside it, with no piece of the body before the screen's
// plane over it. None when the screen hides nothing (not flat, a lid, the
// eye behind it, a corner behind the eye) or no whole pixel is left.
std::optional<std::array<uint32_t, 4>> screen_only_pixels(const GpuMesh& body, const GpuMesh& screen, const Globals& g,
                                                          uint32_t width, uint32_t height, float edge);

}  // namespace engine::render
