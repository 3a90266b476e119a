#pragma once
// The engine's copies of the highlight and blurred-region records, made by
// the interface as they are handed over. Positions are fractions of the
// upright recording before any crop, y down.
namespace engine {

// A control picked out with an outline and a dimmed surround; the interface
// hands over only highlights with a finite rectangle and start < end, and
// finite width, pad, radius and dim.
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
    float width = 0;   // recording heights
    float pad = 0;
    float radius = 0;
    float dim = 0;

    bool operator==(const ScreenHighlight&) const = default;
};

// Blurred while start <= t + touch offset < end (the recording's clock).
struct CensorRegion {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    double start = 0;
    double end = 0;

    bool operator==(const CensorRegion&) const = default;
};

}  // namespace engine
