#pragma once
// The touches shown over the screen and the pointer path of a window recording.
#include <cstdint>
#include <optional>
#include <vector>

#include "OstrelKit/project/InterfaceTypes.h"
#include "OstrelKit/project/RawEnum.h"

namespace ostrel {

enum class TouchSource : uint8_t { none, detected, imported, manual };

// Every field is given by the maker.
struct PointerPath {
    TouchTrack path;
    float height = 0;
    float scale = 0;
    bool operator==(const PointerPath&) const = default;
};

struct TouchSet {
    std::vector<TouchTrack> tracks;
    float indicatorRadius = 0;
    TouchSource source = TouchSource::none;
    std::optional<PointerPath> pointer;

    bool operator==(const TouchSet&) const = default;
};

// Strict: "tracks", "indicatorRadius" and "source" required, "pointer" optional.
void fromJson(const json::Value& v, PointerPath& out);
void fromJson(const json::Value& v, TouchSet& out);
json::Value toJson(const PointerPath& pointer);
json::Value toJson(const TouchSet& touches);

}  // namespace ostrel

OSTREL_RAW_ENUM(TouchSource, {"none", none}, {"detected", detected}, {"imported", imported}, {"manual", manual});
