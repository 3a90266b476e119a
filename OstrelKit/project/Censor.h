#pragma once
// The crop of a recording and its blurred regions.
#include <string>
#include <vector>

#include "OstrelKit/platform/Uuid.h"

namespace ostrel {

// Fractions of the recorded frame cut from each edge; a default crop removes nothing.
struct CropSettings {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;
    bool operator==(const CropSettings&) const = default;
};

// A blurred region over a time span of the recording.
struct Censor {
    Uuid id = Uuid::random();
    std::vector<float> rect;  // x, y, width, height as fractions; given by the maker
    double start = 0;         // source seconds; given by the maker
    double end = 0;           // given by the maker
    std::string label;        // given by the maker
    bool wholeVideo = false;

    bool operator==(const Censor&) const = default;
};

}  // namespace ostrel
