#pragma once
// The repairs of the review's pacing, typeface, caption and shape findings:
// cuts moved out of gestures, camera moves too short to follow lengthened,
// the titles brought down to two typefaces, captions enlarged and moved into
// the safe area, text refitted for another output shape, and the stretches
// of dead air to cut within a budget. Each takes values and returns repaired
// values with what it changed; none touches a document.
#include <cstdint>
#include <optional>
#include <vector>

#include "OstrelKit/analysis/ReviewMeasures.h"

namespace ostrel::Review {

struct GestureCutFix {
    EditList edits;
    int64_t fixed = 0;  // cuts moved
    bool operator==(const GestureCutFix&) const = default;
};
// Each cut inside a gesture moved out of it: the outgoing piece runs on to a
// quarter second after the gestures across its end, the incoming one starts
// a quarter second before those across its start (as far as the trim allows).
// None without an edit list or when nothing moved.
std::optional<GestureCutFix> fixGestureCuts(const ReviewInput& input, double recordingLength);

struct ZoomFix {
    std::vector<CameraShot> shots;
    int64_t lengthened = 0;
    bool operator==(const ZoomFix&) const = default;
};
// Camera moves shorter than briefZoom (not device or keyframed moves)
// lengthened up to briefZoom, as far as the next camera move or the end.
ZoomFix fixZooms(const std::vector<CameraShot>& shots, double content);

struct TypefaceFix {
    std::vector<Title> titles;
    int64_t changed = 0;
    bool operator==(const TypefaceFix&) const = default;
};
// With three or more typefaces on screen, the titles outside the two kept
// (the most used title font, the captions' font, then the most used) set in
// the most used title font; picture titles keep theirs. None when there were
// fewer than three or nothing changed.
std::optional<TypefaceFix> fixTypefaces(const std::vector<Title>& titles, const CaptionTrack& captions);

struct CaptionFix {
    CaptionTrack track;
    bool enlarged = false;
    bool moved = false;
    bool operator==(const CaptionFix&) const = default;
};
// Captions raised to captionFloor when below it, then placed as
// placeCaptions does; a disabled or empty track unchanged.
CaptionFix fixCaptions(const CaptionTrack& track, OutputAspect aspect, const CaptionLayers& layers);

// The titles (not in the scene, with words) and captions placed for another
// output shape with no end to the content, each title clear of the others as
// already placed.
ShapeFit fitToShape(const std::vector<Title>& titles, const CaptionTrack& captions, OutputAspect aspect,
                    const std::vector<DeviceSample>& device, const Measures& measures);

// Content-time spans to cut out of the dead stretches, keeping leadKeep
// (0.25 s at the very start) at each side, longest stretches first, no more
// than `budget` seconds in all; sorted by start.
std::vector<ClosedRange> deadAirCuts(const ReviewInput& input, double budget);

}  // namespace ostrel::Review
