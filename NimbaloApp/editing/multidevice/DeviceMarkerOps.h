#pragma once
// Rotation markers of an extra device, the removal of the main device's
// markers and of its cover recording: edits that need nothing but the model. Adding the main device's
// markers also changes the mode, so MultiDevice does that.
#include <optional>
#include <vector>

#include "OstrelKit/timeline/DeviceMarkers.h"

namespace nimbalo {

class AppModel;

// The angle a new rotation takes without one given: a landscape turn from
// upright (within 1°), else back upright. `markers` need not be sorted.
float nextRotationAngle(const std::vector<ostrel::DeviceRotation>& markers, double at);
// Adds a turn to the track at the playhead, held to the track's span;
// selection and mode stay. Locks play no part.
void addExtraTrackRotation(AppModel& m, const ostrel::Uuid& track, std::optional<float> angleDeg);
void removeRotationMarker(AppModel& m, const ostrel::Uuid& id);
// A marker's angle, or a fold's pose with its hinge angle, as one undo step;
// nothing when the marker is gone.
void setRotationAngle(AppModel& m, const ostrel::Uuid& id, float angleDeg);
void setFoldPose(AppModel& m, const ostrel::Uuid& id, ostrel::Foldcast pose, float foldDeg);
void removeFoldMarker(AppModel& m, const ostrel::Uuid& id);
// Where the cover recording starts against the main one, in seconds; an
// equal value writes nothing.
void setCoverOffset(AppModel& m, double seconds);
// Removes the cover recording (and its selection); nothing when there is none.
void clearOuterVideo(AppModel& m);

}  // namespace nimbalo
