#include "NimbaloApp/timeline/SuggestionLayout.h"

#include <cmath>

#include "NimbaloApp/editing/FormatTime.h"

namespace nimbalo::SuggestionLayout {

namespace {

std::string shownTime(double t, double introLength) { return formatTime(t + lead(introLength)); }

}  // namespace

Pill pill(const TimelineScale& scale, double t) {
    const double x0 = std::fmax(t - kBefore, 0.0) / scale.duration * scale.width;
    const double x1 = (t + kAfter) / scale.duration * scale.width;
    return Pill{x0, std::fmax(x1 - x0, kLeastPillWidth)};
}

double lead(double introLength) {
    const double l = introLength - 0.5;
    return l >= 0 ? l : 0.0;
}

std::string pillLabel(bool hasTouches) { return hasTouches ? "Zoom to tap" : "Zoom in"; }

std::string pillHelp(bool hasTouches, double t, double introLength) {
    return (hasTouches ? "Suggested: zoom in on the tap at " : "Suggested: zoom in where the screen changes at ") +
           shownTime(t, introLength);
}

std::string dismissLabel(double t, double introLength) {
    return "Dismiss suggested zoom at " + shownTime(t, introLength);
}

std::string addLabel(double t, double introLength) { return "Add suggested zoom at " + shownTime(t, introLength); }

std::string chipText(size_t count, bool compact) {
    if (compact) return std::to_string(count);
    return count == 1 ? "1 suggested zoom" : std::to_string(count) + " suggested zooms";
}

std::string chipHelp(bool hasTouches) {
    return hasTouches ? "Zooms suggested at your taps" : "Zooms suggested where the screen changes";
}

}  // namespace nimbalo::SuggestionLayout
