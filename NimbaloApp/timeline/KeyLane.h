#pragma once
// A keyframe as the event row marks it, and the keyframe lanes of a custom
// move: one lane per group of camera values, each with the channels it
// keys and its colour.
#include <cstdint>
#include <string>
#include <vector>

#include "NimbaloApp/timeline/EventKind.h"
#include "OstrelKit/platform/Uuid.h"

namespace nimbalo {

struct KeyMark {
    ostrel::Uuid id;    // the keyframe's
    double at = 0;      // its place as a fraction of the move
    bool whole = false; // it keys every channel in question
    bool operator==(const KeyMark&) const = default;
};

struct KeyLane {
    std::string title;
    uint16_t mask = 0;  // OR of the lane's channel bits
    RowColor color;
    bool operator==(const KeyLane&) const = default;

    // The lanes of a camera move, or of a device move.
    static std::vector<KeyLane> lanes(bool device);
};

}  // namespace nimbalo
