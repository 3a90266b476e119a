#include "ffi/CameraConversion.h"

#include <cmath>
#include <span>
#include <utility>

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

// The key's mask without the channels whose value is not a finite number:
// such a value would pass through every clamp into the camera.
uint16_t finite_channels(const ostrel::CameraKey& k) {
    namespace C = ostrel::CameraKeyMask;
    const std::pair<float, uint16_t> channels[] = {
        {k.yawDeg, C::yaw},     {k.pitchDeg, C::pitch}, {k.rollDeg, C::roll}, {k.zoom, C::zoom},  {k.panX, C::panX},
        {k.panY, C::panY},      {k.lensMm, C::lensMm},  {k.focus, C::focus},  {k.blur, C::blur}};
    uint16_t mask = k.mask;
    for (const auto& [value, bit] : channels)
        if (!std::isfinite(value)) mask &= static_cast<uint16_t>(~bit);
    return mask;
}

bool finite_points(const ostrel::CameraKey& k) {
    return std::isfinite(k.x1) && std::isfinite(k.y1) && std::isfinite(k.x2) && std::isfinite(k.y2);
}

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
    // A custom curve through non-finite points cannot be followed: it eases linearly.
    e.ease = tag != EaseTag::Custom ? engine::camera::Ease::of(tag)
             : finite_points(k)     ? engine::camera::Ease::custom(k.x1, k.y1, k.x2, k.y2)
                                    : engine::camera::Ease::of(EaseTag::Linear);
    e.mask = finite_channels(k);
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
    for (const ostrel::CameraKey& k : move.keys)
        if (std::isfinite(k.t)) e.keys.push_back(to_engine_key(k));  // a key at no time is no key
    e.hold = move.hold;
    e.blend = move.blend;
    e.blend_out = move.blendOut;
    // Non-finite numbers never reach the camera: a move over no real span or
    // area does nothing, and a non-finite strength or blend counts as none.
    const bool area_ok = std::isfinite(move.x) && std::isfinite(move.y) && std::isfinite(move.w) &&
                         std::isfinite(move.h);
    if (!std::isfinite(move.start) || !std::isfinite(move.end) ||
        (e.kind == engine::camera::CameraMoveKind::ZoomToArea && !area_ok)) {
        e.start = 0;
        e.end = 0;
    }
    if (!std::isfinite(e.amount)) e.amount = 0;
    if (!std::isfinite(e.blend)) e.blend = 0;
    if (e.blend_out && !std::isfinite(*e.blend_out)) e.blend_out.reset();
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
