#pragma once
// The enums that only the look (Style) and the device-layer records use.
// Cases are in the interface's order; a C++ keyword gets a trailing underscore.
#include <cstdint>

#include "OstrelBindings/EnumCases.h"

namespace ostrel {

enum class DeviceSize : uint8_t {
    pro, proMax, android, pixelXl, galaxy, laptop, duo, watch, watchUltra, monitor, monitorXdr,
};

enum class DeviceColor : uint8_t {
    silver, black, blue, orange, burgundy, glacier, obsidian, porcelain, moonstone, jade,
    cobaltViolet, silverShadow, white,
};

// Resting postures of the foldable phone.
enum class Foldcast : uint8_t { open, book, closed, tabletop, tent, openPortrait, handheld };

enum class Studio : uint8_t { soft, strips, ring, rim, bright, halo };

enum class Stage : uint8_t { none, concrete, walnut, oak, obsidian, loft, midnight };

enum class StageMood : uint8_t { auto_, daylight, goldenHour, night };

enum class BackgroundPattern : uint8_t { none, dots, grid, lines, checks, diagonal, waves };

enum class GradientKind : uint8_t { linear, radial, mesh };

enum class BackgroundBlend : uint8_t { none, multiply, screen, overlay, softLight, color };

enum class BackgroundMotion : uint8_t { none, aurora, sweep, orbs, silk, flow, rays, horizon };

}  // namespace ostrel

OSTREL_ENUM_CASES(DeviceSize, "pro", "proMax", "android", "pixelXl", "galaxy", "laptop", "duo",
                  "watch", "watchUltra", "monitor", "monitorXdr");
OSTREL_ENUM_CASES(DeviceColor, "silver", "black", "blue", "orange", "burgundy", "glacier",
                  "obsidian", "porcelain", "moonstone", "jade", "cobaltViolet", "silverShadow",
                  "white");
OSTREL_ENUM_CASES(Foldcast, "open", "book", "closed", "tabletop", "tent", "openPortrait",
                  "handheld");
OSTREL_ENUM_CASES(Studio, "soft", "strips", "ring", "rim", "bright", "halo");
OSTREL_ENUM_CASES(Stage, "none", "concrete", "walnut", "oak", "obsidian", "loft", "midnight");
OSTREL_ENUM_CASES(StageMood, "auto", "daylight", "goldenHour", "night");
OSTREL_ENUM_CASES(BackgroundPattern, "none", "dots", "grid", "lines", "checks", "diagonal",
                  "waves");
OSTREL_ENUM_CASES(GradientKind, "linear", "radial", "mesh");
OSTREL_ENUM_CASES(BackgroundBlend, "none", "multiply", "screen", "overlay", "softLight", "color");
OSTREL_ENUM_CASES(BackgroundMotion, "none", "aurora", "sweep", "orbs", "silk", "flow", "rays",
                  "horizon");

namespace ostrel {
// The name lists above must cover every enumerator.
static_assert(caseIndex(DeviceSize::monitorXdr) + 1 == caseCount<DeviceSize>());
static_assert(caseIndex(DeviceColor::white) + 1 == caseCount<DeviceColor>());
static_assert(caseIndex(Foldcast::handheld) + 1 == caseCount<Foldcast>());
static_assert(caseIndex(Studio::halo) + 1 == caseCount<Studio>());
static_assert(caseIndex(Stage::midnight) + 1 == caseCount<Stage>());
static_assert(caseIndex(StageMood::night) + 1 == caseCount<StageMood>());
static_assert(caseIndex(BackgroundPattern::waves) + 1 == caseCount<BackgroundPattern>());
static_assert(caseIndex(GradientKind::mesh) + 1 == caseCount<GradientKind>());
static_assert(caseIndex(BackgroundBlend::color) + 1 == caseCount<BackgroundBlend>());
static_assert(caseIndex(BackgroundMotion::horizon) + 1 == caseCount<BackgroundMotion>());
}  // namespace ostrel
