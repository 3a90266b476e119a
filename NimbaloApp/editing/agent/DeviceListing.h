#pragma once
// The extra devices of a window as agents read them, and the placement, look
// and timing keys of a request written into one clip. Times on both sides
// are seconds of the video from its in point; clips store them from the trim
// start `t0` on.
#include <optional>
#include <string>

#include "NimbaloApp/editing/agent/ParsedArgs.h"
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

// The placement, look and timing keys of a request, each read by its row.
struct Placement {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    AgentArgs::Given<double> x;  // sent at all: a new device keeps its place, not the layout's
    std::optional<double> y;
    std::optional<double> z;
    std::optional<double> scale;
    std::optional<float> yaw;
    std::optional<float> pitch;
    std::optional<float> roll;
    std::optional<bool> linked;
    std::optional<bool> hidden;
    std::optional<double> start;
    std::optional<double> duration;
    std::optional<std::string> device;  // each checked against the clip as it is placed
    std::optional<std::string> deviceColor;
    std::optional<std::string> style;
    static const AgentArgs::Fields<Placement>& fields();
};

// Writes the keys into `track` in their order; a refusal leaves the keys
// before it written, so callers work on a copy or inside a step.
void place(ostrel::DeviceTrack& track, const Placement& keys, double t0);
// The same, the keys read from the request first.
void place(ostrel::DeviceTrack& track, const ostrel::json::Value& args, double t0);

}  // namespace DeviceListing
}  // namespace nimbalo
