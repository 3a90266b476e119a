#pragma once
// The extra devices of a window as agents read them, and the placement, look
// and timing keys of a request written into one clip. Times on both sides
// are seconds of the video from its in point; clips store them from the trim
// start `t0` on.
#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo {

class AppModel;

namespace DeviceListing {

// One object per device row (the face cam's too), in row order: place, turn,
// size, look, its clips with the parts of their recordings, and the device
// moves acting on it. Float fields widen as stored.
ostrel::json::Value devices(const AppModel& model);

// One clip of a row, with "parts" when it has its own cut.
ostrel::json::Value clip(const ostrel::DeviceTrack& track, double t0);

// Writes the keys into `track` in their order; a refusal leaves the keys
// before it written, so callers work on a copy or inside a step.
void place(ostrel::DeviceTrack& track, const ostrel::json::Value& args, double t0);

}  // namespace DeviceListing
}  // namespace nimbalo
