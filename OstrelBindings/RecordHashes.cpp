// Field-by-field hashing of the interface records, in declaration order.
#include "OstrelBindings/BuiltinFrame.h"
#include "OstrelBindings/CameraMove.h"
#include "OstrelBindings/DeviceLayerConfig.h"
#include "OstrelBindings/OverlayLayer.h"
#include "OstrelBindings/ScreenRecords.h"

using ostrel::hashFields;

size_t std::hash<ostrel::CameraKey>::operator()(const ostrel::CameraKey& v) const noexcept {
    return hashFields(v.t, v.yawDeg, v.pitchDeg, v.rollDeg, v.zoom, v.panX, v.panY, v.lensMm,
                      v.focus, v.blur, v.ease, v.x1, v.y1, v.x2, v.y2, v.mask);
}

size_t std::hash<ostrel::CameraMove>::operator()(const ostrel::CameraMove& v) const noexcept {
    return hashFields(v.kind, v.start, v.end, v.amount, v.x, v.y, v.w, v.h, v.keys, v.hold,
                      v.blend, v.blendOut);
}

size_t std::hash<ostrel::SceneScreen>::operator()(const ostrel::SceneScreen& v) const noexcept {
    return hashFields(v.surface, v.corners, v.aspect, v.spillGain, v.quarterTurns, v.crop);
}

size_t std::hash<ostrel::ScreenHighlight>::operator()(
    const ostrel::ScreenHighlight& v) const noexcept {
    return hashFields(v.x, v.y, v.w, v.h, v.start, v.end, v.r, v.g, v.b, v.width, v.pad, v.radius,
                      v.dim);
}

size_t std::hash<ostrel::CensorRegion>::operator()(const ostrel::CensorRegion& v) const noexcept {
    return hashFields(v.x, v.y, v.w, v.h, v.start, v.end);
}

size_t std::hash<ostrel::Transition>::operator()(const ostrel::Transition& v) const noexcept {
    return hashFields(v.at, v.kind, v.duration);
}

size_t std::hash<ostrel::TouchPoint>::operator()(const ostrel::TouchPoint& v) const noexcept {
    return hashFields(v.t, v.x, v.y);
}

size_t std::hash<ostrel::TouchTrack>::operator()(const ostrel::TouchTrack& v) const noexcept {
    return hashFields(v.points);
}

size_t std::hash<ostrel::DetectedTouches>::operator()(
    const ostrel::DetectedTouches& v) const noexcept {
    return hashFields(v.tracks, v.radius);
}

size_t std::hash<ostrel::OverlayPiece>::operator()(const ostrel::OverlayPiece& v) const noexcept {
    return hashFields(v.x, v.y, v.w, v.h, v.letter, v.word, v.line);
}

size_t std::hash<ostrel::OverlayLayer>::operator()(const ostrel::OverlayLayer& v) const noexcept {
    return hashFields(v.rgba, v.width, v.height, v.x, v.y, v.size, v.start, v.end, v.animIn,
                      v.animOut, v.durIn, v.durOut, v.depth, v.pieces, v.rotationDeg, v.anchor,
                      v.keepInFrame, v.lineTo);
}

size_t std::hash<ostrel::FaceCamLayout>::operator()(const ostrel::FaceCamLayout& v) const noexcept {
    return hashFields(v.x, v.y, v.size, v.rounded, v.ring, v.ringWidth);
}

size_t std::hash<ostrel::RotationMarker>::operator()(
    const ostrel::RotationMarker& v) const noexcept {
    return hashFields(v.at, v.angleDeg, v.duration, v.rotateContent);
}

size_t std::hash<ostrel::FoldMarker>::operator()(const ostrel::FoldMarker& v) const noexcept {
    return hashFields(v.at, v.ruvi, v.foldDeg, v.duration, v.turned);
}

size_t std::hash<ostrel::DeviceLayerConfig>::operator()(
    const ostrel::DeviceLayerConfig& v) const noexcept {
    return hashFields(v.screenAspect, v.inputQuarterTurns, v.cropX, v.cropY, v.cropW, v.cropH,
                      v.start, v.end, v.posX, v.posY, v.posZ, v.scale, v.yawDeg, v.pitchDeg,
                      v.rollDeg, v.deviceModel, v.deviceColor, v.deviceSize, v.deviceLogo, v.flat,
                      v.screenOnly, v.screenCorner, v.clay, v.clayColor, v.cornerRadius, v.linked,
                      v.preset, v.motionSpeed, v.motionBounce, v.enter, v.leave, v.rotationMarkers,
                      v.censors, v.touches, v.touchOffset, v.indicatorRadius, v.rippleSize,
                      v.rippleColor, v.rippleAutoColor, v.hideIndicators, v.deviceMoves, v.faceCam,
                      v.motionStart);
}

size_t std::hash<ostrel::BuiltinFrame>::operator()(const ostrel::BuiltinFrame& v) const noexcept {
    return hashFields(v.modelId, v.device, v.color, v.category, v.turns, v.landscape, v.width,
                      v.height, v.screen, v.screenCorner);
}
