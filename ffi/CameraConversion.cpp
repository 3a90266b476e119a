#include "ffi/CameraConversion.h"

#include <cmath>
#include <span>

#include "engine/camera/CameraOffset.h"
#include "ffi/Fault.h"

namespace ffi {

namespace {

using engine::camera::EaseTag;

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;

static_assert(static_cast<size_t>(engine::camera::CameraMoveKind::Keyframes) + 1 ==
              ostrel::caseCount<ostrel::CameraMoveKind>());
static_assert(static_cast<size_t>(EaseTag::Custom) + 1 == ostrel::caseCount<ostrel::CameraEase>());

engine::camera::CameraKey to_engine_key(const ostrel::CameraKey& k) {
    engine::camera::CameraKey e;
    e.t = k.t;
    e.yaw = k.yawDeg * kRadiansPerDegree;
    e.pitch = k.pitchDeg * kRadiansPerDegree;
    e.roll = k.rollDeg * kRadiansPerDegree;
    e.zoom = k.zoom;
    e.pan_x = k.panX;
    e.pan_y = k.panY;
    e.lens_mm = k.lensMm;
    e.focus = k.focus;
    e.blur = k.blur;
    const auto tag = static_cast<EaseTag>(ostrel::caseIndex(decode(k.ease, "move.keys.ease")));
    e.ease = tag == EaseTag::Custom ? engine::camera::Ease::custom(k.x1, k.y1, k.x2, k.y2)
                                    : engine::camera::Ease::of(tag);
    e.mask = k.mask;
    return e;
}

ostrel::CameraKey from_engine_key(const engine::camera::CameraKey& e) {
    ostrel::CameraKey k;
    k.t = e.t;
    k.yawDeg = e.yaw * kDegreesPerRadian;
    k.pitchDeg = e.pitch * kDegreesPerRadian;
    k.rollDeg = e.roll * kDegreesPerRadian;
    k.zoom = e.zoom;
    k.panX = e.pan_x;
    k.panY = e.pan_y;
    k.lensMm = e.lens_mm;
    k.focus = e.focus;
    k.blur = e.blur;
    if (e.ease.tag == EaseTag::Custom) {
        k.ease = ostrel::CameraEase::custom;
        k.x1 = e.ease.x1;
        k.y1 = e.ease.y1;
        k.x2 = e.ease.x2;
        k.y2 = e.ease.y2;
    } else {
        k.ease = ostrel::CameraEase::smooth;
        k.x1 = 0.42f;
        k.y1 = 0;
        k.x2 = 0.58f;
        k.y2 = 1;
    }
    k.mask = e.mask;
    return k;
}

}  // namespace

engine::camera::CameraMove to_engine_move(const ostrel::CameraMove& move) {
    engine::camera::CameraMove e;
    e.kind = static_cast<engine::camera::CameraMoveKind>(
        ostrel::caseIndex(decode(move.kind, "move.kind")));
    e.start = move.start;
    e.end = move.end;
    e.amount = move.amount;
    e.x = move.x;
    e.y = move.y;
    e.w = move.w;
    e.h = move.h;
    e.keys.reserve(move.keys.size());
    for (const ostrel::CameraKey& k : move.keys) e.keys.push_back(to_engine_key(k));
    e.hold = move.hold;
    e.blend = move.blend;
    e.blend_out = move.blendOut;
    return e;
}

std::vector<engine::camera::CameraMove> to_engine_moves(
    const std::vector<ostrel::CameraMove>& moves) {
    std::vector<engine::camera::CameraMove> out;
    out.reserve(moves.size());
    for (const ostrel::CameraMove& m : moves) out.push_back(to_engine_move(m));
    return out;
}

ostrel::CameraMove from_engine_move(const engine::camera::CameraMove& e) {
    ostrel::CameraMove move;
    move.kind = static_cast<ostrel::CameraMoveKind>(e.kind);
    move.start = e.start;
    move.end = e.end;
    move.amount = e.amount;
    move.x = e.x;
    move.y = e.y;
    move.w = e.w;
    move.h = e.h;
    move.keys.reserve(e.keys.size());
    for (const engine::camera::CameraKey& k : e.keys) move.keys.push_back(from_engine_key(k));
    move.hold = e.hold;
    move.blend = e.blend;
    move.blendOut = e.blend_out;
    return move;
}

std::vector<float> sample_camera_move(const ostrel::CameraMove& move, double t) {
    const engine::camera::CameraMove one = to_engine_move(move);
    const engine::camera::CameraOffset o = engine::camera::offset_at(std::span(&one, 1), t);
    return {o.yaw * kDegreesPerRadian,
            o.pitch * kDegreesPerRadian,
            1.0f / std::fmax(o.dist, 0.05f),
            o.pan_x,
            o.pan_y,
            o.lens * 50.0f,
            o.roll * kDegreesPerRadian,
            o.focus,
            o.blur};
}

}  // namespace ffi
