#pragma once
// The locks of the timeline's lanes, decided in one place: `laneLocked`.
// A feature's form answers a locked lane with `laneOpen`'s refusal, a
// gesture with the model's `refuseLocked` notice; both ask it here.
#include "NimbaloApp/model/Selection.h"
#include "OstrelKit/timeline/TrackLane.h"

namespace nimbalo {

class AppModel;

// Whether the lane is locked against edits.
bool laneLocked(const AppModel& model, ostrel::TrackLane lane);
// Whether an automatic edit may change the lane: neither locked nor switched off.
bool laneFree(const AppModel& model, ostrel::TrackLane lane);

// Whether the item's lane, or for a device row the device itself, is locked.
bool laneLocked(const AppModel& model, const Selection& item);
// True, after the lock's notice (as the model's `refuseLocked` gives a
// lane's), when the item is locked.
bool refuseLocked(AppModel& model, const Selection& item);

}  // namespace nimbalo
