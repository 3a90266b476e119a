#pragma once
// The suggested zooms as the timeline shows them, without drawing: where a
// pill stands (0.6 s before to 1.6 s after its time, the span of a tap
// zoom, at least 64 points wide) and the words of pills and chip. Times in
// texts are display times: the suggestion plus the opening card's lead.
#include <cstddef>
#include <string>

#include "NimbaloApp/timeline/TimelineScale.h"

namespace nimbalo::SuggestionLayout {

inline constexpr double kPillHeight = 24;
inline constexpr double kLeastPillWidth = 64;
inline constexpr double kBefore = 0.6;
inline constexpr double kAfter = 1.6;
// The pills' tint, sRGB.
inline constexpr double kTint[3] = {0.62, 0.48, 1.0};

struct Pill {
    double x = 0;  // content x of the pill's left edge
    double width = 0;
};
Pill pill(const TimelineScale& scale, double t);

// The opening card's lead added to times in texts: its length less 0.5 s, not below 0.
double lead(double introLength);
// "Zoom to tap" over recorded touches, else "Zoom in".
std::string pillLabel(bool hasTouches);
std::string pillHelp(bool hasTouches, double t, double introLength);
std::string dismissLabel(double t, double introLength);
std::string addLabel(double t, double introLength);
// "1 suggested zoom", "2 suggested zooms"; compact: the number alone.
std::string chipText(size_t count, bool compact);
std::string chipHelp(bool hasTouches);

}  // namespace nimbalo::SuggestionLayout
