#pragma once
// The locks of the timeline's lanes, asked in one place: every edit of a
// clip of the video track (trims, moves, speed, freezes, splits, deletes,
// cuts, transitions, the length of a still) asks first, whichever way it was
// asked for, and so does every automatic edit of a lane.
#include "NimbaloApp/model/Selection.h"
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

// Whether the item's lane, or for a device row the device itself, is locked.
bool itemLocked(const AppModel& model, const Selection& item);
// True, after the lock's notice, when the item is locked.
bool refuseLockedItem(AppModel& model, const Selection& item);

}  // namespace nimbalo
