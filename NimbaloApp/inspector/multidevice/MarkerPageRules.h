#pragma once
// The rules of the rotation, fold, cover and face-cam pages: the angle
// segments, the time ranges, a pose choice (pose, then its hinge angle),
// the cover's sync write, and the face cam's record, start mapping and
// length floor. Writes go through the handles; nothing takes a checkpoint.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NimbaloApp/model/Binding.h"
#include "OstrelKit/timeline/DeviceMarkers.h"
#include "OstrelKit/timeline/DeviceTrack.h"
#include "OstrelKit/timeline/FaceCam.h"

namespace nimbalo {

class AppModel;

namespace MarkerPageRules {

inline constexpr const char* kRotateContentHelp =
    "Counter-rotates the video texture once past halfway so upright footage stays upright inside the turned frame";
inline constexpr const char* kFoldAngleHelp =
    "Hinge opening angle: 0\u00b0 closed (outer display), 180\u00b0 flat open (inner display)";
inline constexpr const char* kSyncHelp =
    "Shift the cover's recording earlier or later against the inner screen's. Dragging its bar on the timeline "
    "does the same.";

// "0°", "90°", "−90°" (a true minus sign), "180°".
const std::vector<std::pair<std::string, float>>& rotationAngles();
// Where a marker may sit: never shorter than 0.2 s.
double atUpTo(double previewDuration);
// The poses in their declared order with their titles.
std::vector<std::pair<ostrel::Foldcast, std::string>> poses();
// Writes the pose, then that pose's hinge angle.
void choosePose(const Binding<ostrel::DeviceFold>& marker, ostrel::Foldcast pose);
float foldAngleDefault(const ostrel::DeviceFold& marker);

// The cover recording's file name ("" without one) and its offset, written only when it changes.
std::string coverFileName(const std::optional<std::filesystem::path>& file);
void setCoverSync(AppModel& model, double seconds);

}  // namespace MarkerPageRules

namespace FaceCamRules {

inline constexpr const char* kHelp =
    "Your video in a bubble over the frame (the cards too), unmoved by the camera; its sound is on the Voice row";
inline constexpr double kShortest = 0.5;

// The track's record, or the defaults while it has none.
ostrel::FaceCam face(const ostrel::DeviceTrack& t);
// Stores the whole record, so an edit always leaves one set.
void writeFace(const Binding<ostrel::DeviceTrack>& track, const ostrel::FaceCam& face);
std::vector<std::pair<ostrel::FaceCam::Corner, std::string>> corners();

// Starts counts from the trim's start; a negative start is stored as the trim start.
double startShown(const ostrel::DeviceTrack& t, double trimStart);
void writeStart(const Binding<ostrel::DeviceTrack>& track, double shown, double trimStart);
double startUpTo(double trimStart, double trimEnd);
void writeLength(const Binding<ostrel::DeviceTrack>& track, double seconds);
double lengthUpTo(double previewDuration);

// Removes the face-cam track (no lock is asked); the stage resets when no device is left.
void remove(AppModel& model, const ostrel::Uuid& track);

}  // namespace FaceCamRules

}  // namespace nimbalo
