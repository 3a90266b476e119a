#pragma once
// A fingerprint of the interface definition, compiled into both sides. The
// caller side compares its own with the engine side's once per process, so a
// caller built against other records never reaches an engine built without them.
#include <cstdint>

#include "OstrelBindings/RenderSettings.h"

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
    uint64_t h = layoutPrint<Rgb, Style, RenderSettings, BackgroundKind>();
    h = h * 31 + caseCount<MotionPreset>();
    h = h * 31 + caseCount<DeviceSize>() * 7 + caseCount<DeviceColor>();
    return h * 31 + kInterfaceRevision;
}

}  // namespace ostrel::detail
