#pragma once
// Edit list segments written the short way, for the timeline tests.
#include <optional>
#include <utility>
#include <vector>

#include "OstrelKit/timeline/EditList.h"

inline ostrel::EditSegment piece(double start, double end, double speed = 1) {
    return ostrel::EditSegment::make(start, end, speed);
}
inline ostrel::EditSegment still(double at, double hold) { return ostrel::EditSegment::make(at, at, 1, true, hold); }
inline ostrel::EditList listOf(std::vector<ostrel::EditSegment> segments) {
    return ostrel::EditList{std::move(segments), std::nullopt};
}
