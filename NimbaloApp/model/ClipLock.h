#pragma once
// The locks of the timeline's lanes, asked in one place: every edit of a
// clip of the video track (trims, moves, speed, freezes, splits, deletes,
// cuts, transitions, the length of a still) asks first, whichever way it was
// asked for, and so does every automatic edit of a lane.
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

class AppModel;

// True, after the lane's notice and the alert sound, while the Video lane is
// locked; the edit then stops before it records a step.
bool refuseClipEdit(AppModel& model);

// Whether the lane is locked against edits.
bool laneLocked(const AppModel& model, ostrel::TrackLane lane);
// Whether an automatic edit may change the lane: neither locked nor switched off.
bool laneFree(const AppModel& model, ostrel::TrackLane lane);

}  // namespace nimbalo
