#pragma once
// What happens on and around the device's screen: scene-plate screens,
// highlighted controls, blurred regions, clip transitions and touches.
// Positions are fractions of the upright recording before any crop, y down.
#include <cstdint>
#include <functional>
#include <vector>

#include "OstrelBindings/EnumCases.h"
#include "OstrelBindings/Hashing.h"

namespace ostrel {

// One screen of a pre-rendered photographic scene and the recording on it.
struct SceneScreen {
    uint64_t surface = 0;        // recording frame (0: the screen shows none)
    std::vector<float> corners;  // 8 numbers: TL, TR, BR, BL as x, y plate fractions
    float aspect = 0;            // the screen's width / height
    float spillGain = 0;         // gain of the screen's glow on the room
    uint32_t quarterTurns = 0;   // clockwise turns of the stored frame, modulo 4
    std::vector<float> crop;     // 4 numbers: x, y, width, height of the upright recording

    bool operator==(const SceneScreen&) const = default;
};

// A control picked out with an outline and a dimmed surround.
struct ScreenHighlight {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    double start = 0;  // seconds of output time
    double end = 0;
    float r = 0;       // outline colour, sRGB
    float g = 0;
    float b = 0;
    float width = 0;   // recording heights; 0 or less: no outline
    float pad = 0;     // recording heights
    float radius = 0;  // recording heights, added to pad
    float dim = 0;     // 0..1 darkening of the rest of the screen

    bool operator==(const ScreenHighlight&) const = default;
};

// A rectangle blurred while start <= t + touch offset < end (recording clock).
struct CensorRegion {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    double start = 0;
    double end = 0;

    bool operator==(const CensorRegion&) const = default;
};

enum class TransitionKind : uint8_t { slide, flip, tumble, drop, push };

// The device leaving and coming back at a cut: half of `duration` before `at`.
struct Transition {
    double at = 0;
    TransitionKind kind = TransitionKind::slide;
    double duration = 0;

    bool operator==(const Transition&) const = default;
};

struct TouchPoint {
    float t = 0;  // seconds on the touch's own clock
    float x = 0;
    float y = 0;

    bool operator==(const TouchPoint&) const = default;
};

// One finger from touching down to lifting off, in ascending t.
struct TouchTrack {
    std::vector<TouchPoint> points;

    bool operator==(const TouchTrack&) const = default;
};

// What a TouchDetector found: tracks ordered by their first point, and the
// recorded indicator's radius as a fraction of the frame height (0: none).
struct DetectedTouches {
    std::vector<TouchTrack> tracks;
    float radius = 0;

    bool operator==(const DetectedTouches&) const = default;
};

}  // namespace ostrel

OSTREL_ENUM_CASES(TransitionKind, "slide", "flip", "tumble", "drop", "push");

OSTREL_DECLARE_HASH(SceneScreen);
OSTREL_DECLARE_HASH(ScreenHighlight);
OSTREL_DECLARE_HASH(CensorRegion);
OSTREL_DECLARE_HASH(Transition);
OSTREL_DECLARE_HASH(TouchPoint);
OSTREL_DECLARE_HASH(TouchTrack);
OSTREL_DECLARE_HASH(DetectedTouches);
