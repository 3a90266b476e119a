#pragma once
// The touches shown over the screen and the pointer path of a window recording.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "OstrelKit/records/InterfaceTypes.h"
#include "OstrelKit/records/RawEnum.h"

namespace ostrel {

enum class TouchSource : uint8_t { none, detected, imported, manual };

// Every field is given by the maker.
struct PointerPath {
    TouchTrack path;
    float height = 0;  // pointer glyph height, fraction of the window height
    float scale = 0;   // 0 hides the pointer

    // The scale a pointer gets when it is switched on.
    static constexpr float defaultScale = 1.5f;

    // The height handed to the renderer; 0 for an empty path or a scale
    // that is negative or not a number.
    float drawnHeight() const;
    // The latest sample at or before `time`; none before the first.
    std::optional<TouchPoint> position(double time) const;
    // The path with its times mapped; points mapped to nothing are dropped,
    // and no path is left when none remains.
    std::optional<PointerPath> remapped(const std::function<std::optional<double>(double)>& f) const;

    bool operator==(const PointerPath&) const = default;
};

struct TouchSet {
    std::vector<TouchTrack> tracks;
    float indicatorRadius = 0;
    TouchSource source = TouchSource::none;
    std::optional<PointerPath> pointer;

    // No finger tracks; a pointer path alone does not count.
    bool isEmpty() const { return tracks.empty(); }
    // The set that keeps only a pointer path, when the touches are removed.
    static TouchSet pointerOnly(std::optional<PointerPath> pointer);
    // One tap: two points 0.1 s apart at one place.
    static TouchTrack tap(double at, float x, float y);

    bool operator==(const TouchSet&) const = default;
};

// Times of a finger track's first and last points; 0 without points.
double beginTime(const TouchTrack& track);
double endTime(const TouchTrack& track);
// Some point lies more than 0.03 from the first: a swipe or drag, not a tap.
bool isDrag(const TouchTrack& track);

// Strict: "tracks", "indicatorRadius" and "source" required, "pointer" optional.
void fromJson(const json::Value& v, PointerPath& out);
void fromJson(const json::Value& v, TouchSet& out);
json::Value toJson(const PointerPath& pointer);
json::Value toJson(const TouchSet& touches);

}  // namespace ostrel

OSTREL_RAW_ENUM(TouchSource, {"none", none}, {"detected", detected}, {"imported", imported}, {"manual", manual});
