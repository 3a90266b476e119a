#pragma once
// The tap page's readings: which recorded touch the selection's time names,
// how its section and delete button call it, its time as the trimmed video
// shows it, which sections of the taps' settings a touch set offers, and
// the values their switches write.
#include <optional>
#include <string>

#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo::TapFields {

// What switching a setting on writes, whatever it was before it went off.
inline constexpr float kRipplesOn = 0.4f;
inline constexpr float kAutoZoomOn = 0.5f;
inline constexpr float kPointerOn = 1.5f;

// The first track in stored order whose edited begin lies within 0.02 s of
// edited time `time`; a track in a cut-out part never.
std::optional<ostrel::TouchTrack> found(const ostrel::TouchSet& touches, const std::optional<ostrel::EditList>& edits,
                                        double time);
// "Drag" or "Tap": the section's title and the delete button's singular.
std::string noun(const ostrel::TouchTrack& track);
// "0:04.50": the time after the trim start, never below 0.
std::string atText(double time, double trimStart);

// The pointer section: only with a pointer path; on while its size is above 0.
bool offersPointer(const ostrel::TouchSet& touches);
bool pointerOn(const ostrel::TouchSet& touches);
float pointerScale(const ostrel::TouchSet& touches);
// Ripples, Auto-Zoom, the touch dots and the callouts: with a track or a pointer.
bool offersEffects(const ostrel::TouchSet& touches);
// Painting over recorded dots only means something for detected touches.
bool offersTouchDots(const ostrel::TouchSet& touches);

}  // namespace nimbalo::TapFields
