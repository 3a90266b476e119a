#pragma once
// Everything drawn over or into the scene that is not a device: a finished
// RGBA picture with its place, size, turn, time span, animations and depth.
#include <cstdint>
#include <optional>
#include <vector>

#include "OstrelBindings/EnumCases.h"
#include "base/SharedBytes.h"
#include "OstrelBindings/Hashing.h"

namespace ostrel {

// The 41 text animations in the interface's (and the stored) order. The
// engine orders them by the unit they move; the conversion lives in ffi/.
enum class TextAnim : uint8_t {
    none, fade, rise, descend, pop, slide, focus, zoom, settle, squeeze, drift, swing, streak,
    reveal, typewriter, cascade, dissolve, ascend, wave, tracking, gather, words, popWords, stack,
    fadeLines, slideLines, dropLines, weave, slideRight, bounce, punch, pulse, wobble, flip, tumble,
    twirl, shuffle, scatter, rain, orbit, swoop,
};

enum class LayerDepth : uint8_t {
    front,  // flat, over the finished scene
    back,   // flat, over the background and behind the devices
    scene,  // in the scene's space, after the devices
};

// A box of the picture that letter, word and line animations move one by one.
struct OverlayPiece {
    float x = 0;  // picture fractions, y down
    float y = 0;
    float w = 0;
    float h = 0;
    uint32_t letter = 0;
    uint32_t word = 0;
    uint32_t line = 0;

    bool operator==(const OverlayPiece&) const = default;
};

struct OverlayLayer {
    base::SharedBytes rgba;     // height rows of width pixels, RGBA, sRGB, premultiplied; copies share it
    uint32_t width = 0;
    uint32_t height = 0;
    float x = 0;                // centre in frame fractions (offset from the anchor's place)
    float y = 0;
    float size = 0;             // height in frame heights (a leader line's thickness)
    double start = 0;           // shown for start <= t < end, seconds of output time
    double end = 0;
    TextAnim animIn = TextAnim::none;
    TextAnim animOut = TextAnim::none;
    double durIn = 0;
    double durOut = 0;
    LayerDepth depth = LayerDepth::front;
    std::vector<OverlayPiece> pieces;  // empty: one piece covering the picture
    float rotationDeg = 0;             // clockwise
    std::optional<std::vector<float>> anchor;  // [x, y] recording fractions
    bool keepInFrame = false;
    std::optional<uint32_t> lineTo;    // a leader line to the layer with this index

    bool operator==(const OverlayLayer&) const = default;
};

}  // namespace ostrel

OSTREL_ENUM_CASES(TextAnim, "none", "fade", "rise", "descend", "pop", "slide", "focus", "zoom",
                  "settle", "squeeze", "drift", "swing", "streak", "reveal", "typewriter",
                  "cascade", "dissolve", "ascend", "wave", "tracking", "gather", "words",
                  "popWords", "stack", "fadeLines", "slideLines", "dropLines", "weave",
                  "slideRight", "bounce", "punch", "pulse", "wobble", "flip", "tumble", "twirl",
                  "shuffle", "scatter", "rain", "orbit", "swoop");
OSTREL_ENUM_CASES(LayerDepth, "front", "back", "scene");

static_assert(ostrel::caseIndex(ostrel::TextAnim::swoop) + 1 ==
              ostrel::caseCount<ostrel::TextAnim>());

OSTREL_DECLARE_HASH(OverlayPiece);
OSTREL_DECLARE_HASH(OverlayLayer);
