#include "NimbaloApp/inspector/TapFields.h"

#include <algorithm>

#include "NimbaloApp/editing/selection/TapSearch.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::TapFields {

std::optional<ostrel::TouchTrack> found(const ostrel::TouchSet& touches, const std::optional<ostrel::EditList>& edits,
                                        double time) {
    const auto i = TapSearch::tap(touches, edits, time);
    if (!i) return std::nullopt;
    return touches.tracks[*i];
}

std::string noun(const ostrel::TouchTrack& track) { return ostrel::isDrag(track) ? "Drag" : "Tap"; }

std::string atText(double time, double trimStart) {
    return ostrel::NumText::formatTime(std::max(0.0, time - trimStart));
}

bool offersPointer(const ostrel::TouchSet& touches) { return touches.pointer.has_value(); }

bool pointerOn(const ostrel::TouchSet& touches) { return touches.pointer && touches.pointer->scale > 0; }

float pointerScale(const ostrel::TouchSet& touches) { return touches.pointer ? touches.pointer->scale : 0; }

bool offersEffects(const ostrel::TouchSet& touches) { return !touches.tracks.empty() || touches.pointer; }

bool offersTouchDots(const ostrel::TouchSet& touches) { return touches.source == ostrel::TouchSource::detected; }

}  // namespace nimbalo::TapFields
