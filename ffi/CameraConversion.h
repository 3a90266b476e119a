#pragma once
// Camera and device moves into and out of the engine, and the sampling of
// one move by itself.
#include <vector>

#include "OstrelBindings/CameraMove.h"
#include "engine/camera/CameraMove.h"

namespace ffi {

// The same twelve fields; each key's angles from degrees to radians, a
// custom ease carrying its four control points. Nothing clamped, but no
// non-finite number passes: such a key channel constrains nothing, a key at
// a non-finite time is dropped, a custom ease through non-finite points is
// linear, a move over a non-finite span (or a zoom onto a non-finite area)
// does nothing, and a non-finite amount, blend or blendOut counts as none.
// Throws Fault for a kind or an ease that is not a case.
engine::camera::CameraMove to_engine_move(const ostrel::CameraMove& move);

std::vector<engine::camera::CameraMove> to_engine_moves(
    const std::vector<ostrel::CameraMove>& moves);

// A move made by the engine (a baked preset): angles back to degrees, every
// key but a custom one eased `smooth` with the points (0.42, 0, 0.58, 1).
ostrel::CameraMove from_engine_move(const engine::camera::CameraMove& move);

// yaw, pitch, zoom, panX, panY, lens, roll, focus, blur that `move` alone
// gives at t; angles in degrees, lens in millimetres.
std::vector<float> sample_camera_move(const ostrel::CameraMove& move, double t);

}  // namespace ffi
