#pragma once
// The review's pacing measures: when something happens, the stretches where
// nothing does, how the video ends, the cuts that fall inside a gesture and
// the typefaces on screen. Content time unless said otherwise.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/analysis/ReviewInput.h"

namespace ostrel::Review {

// The stretches in which something happens or shows, held to the content,
// sorted and merged (touching stretches join). The last endingRoom seconds
// always count.
std::vector<ClosedRange> busy(const ReviewInput& input);

// Stretches of more than deadAirLimit + 0.05 s with nothing happening; none
// without a still analysis or for a content of 4.6 s or less.
std::vector<ClosedRange> deadStretches(const ReviewInput& input);

struct Ending {
    double lastChange = 0;
    double shortfall = 0;  // quiet time missing after the last change
    bool operator==(const Ending&) const = default;
};
// None for a content of 3 s or less, or with nothing that changes.
std::optional<Ending> ending(const ReviewInput& input);

// A cut of the edit list that falls while a finger is on the screen.
struct GestureCut {
    double at = 0;         // content time of the cut
    int64_t boundary = 0;  // the segment before the cut
    ClosedRange gesture;   // recording time
    bool endCut = false;   // the outgoing segment ends while the gesture goes on
    bool startCut = false; // the incoming segment starts while it is already going on
    bool operator==(const GestureCut&) const = default;
};
// At most one per cut, in segment order.
std::vector<GestureCut> gestureCuts(const ReviewInput& input);
int64_t touchesCut(const ReviewInput& input);

// The fonts of the titles with words (by start) and of shown captions, most
// used first, ties in order of first use.
std::vector<std::string> typefaces(const ReviewInput& input);

}  // namespace ostrel::Review
