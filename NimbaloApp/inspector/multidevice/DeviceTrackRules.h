#pragma once
// The rules of an extra device's inspector page over its track handle: the
// model row's three forms, the style and finish reads and writes, the logo
// and crop toggles, the timing ranges, the action labels, and the hover
// changes. A choice that writes twice (size then colour, style then
// flatness, clay colour then clay) writes through the handle twice and
// becomes one step by the model's watch; nothing here takes a checkpoint.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/inspector/scene/DeviceFinish.h"
#include "NimbaloApp/inspector/scene/DeviceLookSectionRules.h"
#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo {

using TrackHandle = Binding<ostrel::DeviceTrack>;

namespace DeviceTrackRules {

inline constexpr const char* kLinkHelp = "Linked devices move rigidly with Device 1's motion preset and transitions";
inline constexpr const char* kHideHelp = "Show or hide this device track";
inline constexpr const char* kMoveWithHelp =
    "When linked, moves together with Device 1. Turn off for an independent entrance, motion preset, and exit.";
inline constexpr const char* kCornersHelp =
    "How round the screen's corners are: square for a web page, rounder for a Mac window";

struct ActionLabel {
    std::string text;
    std::string symbol;
};
ActionLabel linkLabel(const ostrel::DeviceTrack& t);
ActionLabel hideLabel(const ostrel::DeviceTrack& t);

// ---- the model row
enum class ModelRow { none, readOnly, picker };
// `shapeName` is the preview's name for the track's media ("Phone" when it has none).
ModelRow modelRow(const ostrel::DeviceTrack& t, const std::string& shapeName);
// What the read-only row shows: the watch sizes by name, anything else "iPad Pro".
std::string readOnlyModel(ostrel::DeviceSize size);
const std::vector<std::pair<std::string, ostrel::DeviceSize>>& modelChoices();
// Writes the size, then the colour the new size offers for the current one.
void chooseSize(const TrackHandle& track, ostrel::DeviceSize size);

// ---- style
std::vector<std::pair<DeviceLookKind, std::string>> styleChoices(const ostrel::DeviceTrack& t);
DeviceLookKind style(const ostrel::DeviceTrack& t);
// Screen sets screen-only alone; Flat and Realistic unset it (not false), then set the flatness.
void chooseStyle(const TrackHandle& track, DeviceLookKind kind);
bool screenOnly(const ostrel::DeviceTrack& t);
bool showsLogo(const ostrel::DeviceTrack& t);

// ---- finish
DeviceFinish finish(const ostrel::DeviceTrack& t);
// The finish as it would be written, on a copy (also what a hover shows).
void applyFinish(ostrel::DeviceTrack& t, const DeviceFinish& f);
void writeFinish(const TrackHandle& track, const DeviceFinish& f);
// Stores the colour, then turns clay on.
void writeClayColor(const TrackHandle& track, const ostrel::Rgb& rgb);

// ---- crop
bool hidesStatusBar(const ostrel::DeviceTrack& t);
bool hidesHomeIndicator(const ostrel::DeviceTrack& t);
void setHidesStatusBar(const TrackHandle& track, bool on);
void setHidesHomeIndicator(const TrackHandle& track, bool on);

// ---- timing: the timeline is at least 1 s, an unknown media length counts as 10 s
double timelineLength(double previewDuration);
double lastsUpTo(double previewDuration, std::optional<double> mediaLength);

// Motion and Transition show only for an unlinked track.
inline bool showsMotion(const ostrel::DeviceTrack& t) { return !t.linked; }
// "Mid-Clip Rotations" starts collapsed on a track without markers.
inline bool rotationsCollapsedAtFirst(const ostrel::DeviceTrack& t) { return t.rotationMarkers.empty(); }
void removeRotation(const TrackHandle& track, const ostrel::Uuid& marker);

// The hover names of the transition tiles ("None" for none).
std::string transitionPreviewName(const std::optional<ostrel::TransitionKind>& kind);

}  // namespace DeviceTrackRules

}  // namespace nimbalo
