#pragma once
// A fingerprint of the interface definition, compiled into both sides. The
// caller side compares its own with the engine side's once per process, so a
// caller built against other records never reaches an engine built without them.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "OstrelBindings/BuiltinFrame.h"
#include "OstrelBindings/CameraMove.h"
#include "OstrelBindings/DeviceLayerConfig.h"
#include "OstrelBindings/OverlayLayer.h"
#include "OstrelBindings/InterfaceError.h"
#include "OstrelBindings/RenderError.h"
#include "OstrelBindings/RenderSettings.h"
#include "OstrelBindings/ScreenRecords.h"

namespace ostrel::detail {

// Raised whenever a record or enum changes shape in a way sizes cannot show.
inline constexpr uint64_t kInterfaceRevision = 1;

template <class... T>
constexpr uint64_t layoutPrint() {
    uint64_t h = 1469598103934665603ULL;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
    (mix(sizeof(T)), ...);
    (mix(alignof(T)), ...);
    return h;
}

constexpr uint64_t interfaceFingerprint() {
    uint64_t h = layoutPrint<Rgb, Style, RenderSettings, BackgroundKind, CameraKey, CameraMove,
                             SceneScreen, ScreenHighlight, CensorRegion, Transition, TouchPoint,
                             TouchTrack, DetectedTouches, OverlayPiece, OverlayLayer,
                             FaceCamLayout, RotationMarker, FoldMarker, DeviceLayerConfig,
                             BuiltinFrame, RenderError, InterfaceError>();
    for (size_t n : {caseCount<MotionPreset>(), caseCount<DeviceSize>(), caseCount<DeviceColor>(),
                     caseCount<Foldcast>(), caseCount<Studio>(), caseCount<Stage>(),
                     caseCount<StageMood>(), caseCount<BackgroundPattern>(),
                     caseCount<GradientKind>(), caseCount<BackgroundBlend>(),
                     caseCount<BackgroundMotion>(), caseCount<BackgroundKind::Case>(),
                     caseCount<CameraMoveKind>(), caseCount<CameraEase>(),
                     caseCount<TransitionKind>(), caseCount<TextAnim>(), caseCount<LayerDepth>()}) {
        h = h * 31 + n;
    }
    return h * 31 + kInterfaceRevision;
}

}  // namespace ostrel::detail
