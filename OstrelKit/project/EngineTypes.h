#pragma once
// The engine interface's records and enums that the project model stores.
// TEMPORARY: a stand-in until the engine interface headers are merged; then
// this file only includes them. Names and case orders are the interface's
// (a C++ keyword gets a trailing underscore).
#include <cstdint>
#include <vector>

#include "OstrelBindings/ScreenRecords.h"  // TouchPoint, TouchTrack, CensorRegion, TransitionKind

namespace ostrel {

struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
    bool operator==(const Rgb&) const = default;
};

enum class MotionPreset : uint8_t {
    tiltSlide, float_, parallaxTilt, zoomToArea, spinReveal, slideIn, static_, orbitGlide,
    orbitHigh, orbitLow, riseUp, flipForward, flipBack, turnAround, turnFromSide, dropIn, liftUp,
    pushTop, pushCenter, pushBottom, driftAcross, hoverIn, sweepUp, twistIn, tiltPop, showcase,
    flatGlide, leanIn, dangle, hoistDown, edgeReveal, rollUp, riseFromAfar, tipUp, turnAndSink,
    grandEntrance, riseAndGrow, doubleFlip, zoomLookAround, frontOn,
};

enum class TextAnim : uint8_t {
    none, fade, rise, descend, pop, slide, focus, zoom, settle, squeeze, drift, swing, streak,
    reveal, typewriter, cascade, dissolve, ascend, wave, tracking, gather, words, popWords, stack,
    fadeLines, slideLines, dropLines, weave, slideRight, bounce, punch, pulse, wobble, flip,
    tumble, twirl, shuffle, scatter, rain, orbit, swoop,
};

enum class LayerDepth : uint8_t { front, back, scene };

enum class CameraMoveKind : uint8_t { zoomToArea, orbit, pushIn, pullBack, sweep, keyframes };

enum class DeviceSize : uint8_t {
    pro, proMax, android, pixelXl, galaxy, laptop, duo, watch, watchUltra, monitor, monitorXdr,
};

enum class DeviceColor : uint8_t {
    silver, black, blue, orange, burgundy, glacier, obsidian, porcelain, moonstone, jade,
    cobaltViolet, silverShadow, white,
};

enum class Foldcast : uint8_t { open, book, closed, tabletop, tent, openPortrait, handheld };

enum class Studio : uint8_t { soft, strips, ring, rim, bright, halo };

enum class Stage : uint8_t { none, concrete, walnut, oak, obsidian, loft, midnight };

enum class StageMood : uint8_t { auto_, daylight, goldenHour, night };

enum class BackgroundPattern : uint8_t { none, dots, grid, lines, checks, diagonal, waves };

enum class GradientKind : uint8_t { linear, radial, mesh };

enum class BackgroundBlend : uint8_t { none, multiply, screen, overlay, softLight, color };

enum class BackgroundMotion : uint8_t { none, aurora, sweep, orbs, silk, flow, rays, horizon };

}  // namespace ostrel
