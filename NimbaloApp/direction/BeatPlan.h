#pragma once
// Where the director's camera goes: the beats of one flowing move, found in
// the recording (its taps, else its screen changes, else a sweep down the
// screen) or taken from a storyboard plan, and how close the camera may come.
// Pure functions over one value of what the recording shows.
#include <optional>
#include <set>
#include <vector>

#include "NimbaloApp/editing/recording/RecordingPorts.h"
#include "OstrelKit/analysis/CloseUps.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/platform/Geometry.h"
#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/timeline/EditList.h"
#include "OstrelKit/timeline/TouchSet.h"

namespace nimbalo {

// One shot of a storyboard plan, in recording seconds.
struct PlannedBeat {
    double from = 0;  // where the shot's stretch begins
    double to = 0;    // where it ends
    double at = 0;    // when the camera should arrive
    std::optional<ostrel::Rect> target;  // screen rect to frame
    std::optional<ostrel::Point> point;  // screen point to centre on
    bool wide = false;    // plays without a close-up
    bool area = false;    // the target is a region, not a control
    bool result = false;  // pull back afterwards to show what it did
    bool operator==(const PlannedBeat&) const = default;
};

// One beat of the move, in timeline seconds.
struct DirectorBeat {
    double t = 0;    // when the camera should arrive
    double end = 0;  // when the beat's action ends
    std::vector<ostrel::Point> points;   // screen points it covers
    std::optional<ostrel::Rect> target;  // screen rect to frame
    bool area = false;                   // the target is a region, framed looser
    std::optional<double> cut;           // an edit-list cut at its start
    bool result = false;                 // show the tap's result afterwards
    std::optional<double> leave;         // when the screen moves on after a scroll

    // The middle of the points' box (0.5 on an axis without points).
    ostrel::Point center() const;
    // The points' box width and height; 0 without points.
    ostrel::Size spread() const;
    bool operator==(const DirectorBeat&) const = default;
};

// A scroll's settled screen: when (recording seconds) it came to rest and its detail map.
struct ScreenSection {
    double sourceTime = 0;  // the scroll's start
    double settled = 0;
    ostrel::Review::DetailMap map;
    bool operator==(const ScreenSection&) const = default;
};

// How close the director may come: its strongest zoom and the recorded
// screen's size in the output frame at zoom 1.
struct DirectorZoom {
    float close = 1;
    float w = 0;
    float h = 0;
};

// What the planners read.
struct BeatSources {
    double trimStart = 0;
    double trimEnd = 0;
    ostrel::EditList edits;
    ostrel::TouchSet touches;  // on the edited timeline
    std::vector<ScreenActivity> activities;
    std::vector<ostrel::TapTarget> tapTargets;
    std::vector<ScreenSection> sections;
    DirectorZoom zoom;
};

namespace BeatPlan {

// The beats the recording gives, taps first, merging those closer than `spacing` seconds.
std::vector<DirectorBeat> fromRecording(const BeatSources& sources, double spacing);

struct Planned {
    std::vector<DirectorBeat> beats;
    std::set<size_t> wide;  // indexes of beats that stay wide
};
Planned fromPlan(const std::vector<PlannedBeat>& plan, const BeatSources& sources);

// The zoom above which the recording's pixels grow too coarse; infinite
// without a video or screen width. `outputWidth`: the shape's 1080p width.
float sharpest(ostrel::Size video, double outputWidth, double screenWidth);

// The director's zoom. `top`, `bottom`: where the screen's top and bottom
// middle lie in the output frame halfway through (none: unknown).
// `outAspect`: output height over width.
DirectorZoom directorZoom(ostrel::Size video, double outAspect, double outputWidth,
                          std::optional<ostrel::Point> top, std::optional<ostrel::Point> bottom);

// The screen's height as a share of the device body's, 0.5 to 1; none without a usable outline.
std::optional<float> screenShare(const ostrel::DeviceSample& sample);

}  // namespace BeatPlan

}  // namespace nimbalo
