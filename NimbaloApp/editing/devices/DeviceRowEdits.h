#pragma once
// The device rows' own edits that the timeline's labels make: a row's
// name, its eye and its place among the rows. Each records an undo step
// only when it changes something.
#include <functional>
#include <string>

#include "OstrelKit/platform/Uuid.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo {

class AppModel;

// Stores the name, trimmed and cut to 40 characters, on the row's leader;
// nothing left removes the custom name.
void renameDeviceTrack(AppModel& m, const ostrel::Uuid& id, const std::string& name);
void toggleDeviceTrackHidden(AppModel& m, const ostrel::Uuid& id);
// Swaps the row with the one `step` places away when that one exists.
void moveDeviceTrack(AppModel& m, const ostrel::Uuid& id, int step);
// A row's place, length and start in its recording, as its bar's trim drag
// leaves them; one write, no undo step.
// Changes the row with this id in place, as one write of the rows; nothing
// when it has gone.
void changeDeviceTrack(AppModel& m, const ostrel::Uuid& id, const std::function<void(ostrel::DeviceTrack&)>& change);
void trimDeviceTrack(AppModel& m, const ostrel::Uuid& id, double start, double duration, double sourceIn);

}  // namespace nimbalo
