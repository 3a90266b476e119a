#pragma once
// The agent's extra devices: a pure reader that turns a request into one
// checked change (or a Refusal), and the step that makes it on the window
// after the new files have been read, finding its clips again by id.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "NimbaloApp/editing/agent/DeviceListing.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/editing/multidevice/DeviceClipEdits.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/CameraShot.h"
#include "OstrelKit/timeline/DevicePlacement.h"
#include "OstrelKit/timeline/DeviceTrack.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace DeviceTracksOp {

// A clip's own cut as its owner makes it: the edited copy, or why not.
using EditedTrack = std::function<std::variant<ostrel::DeviceTrack, DeviceEditRefusal>(
    const ostrel::Uuid& id, double at, const std::string& verb, const DeviceClipChange& change)>;

// Each sub-op's arguments, read where it runs, in the order it refuses them.
// The clip a sub-op works on; a move asks only whether one was named.
struct Clip {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    AgentArgs::Given<std::string> id;
    static const AgentArgs::Fields<Clip>& fields();
};

// add: "paths" when it is all texts (even none), else "path".
struct Added {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    std::optional<std::vector<std::string>> paths;
    std::optional<std::string> path;
    std::optional<std::string> after;
    std::optional<std::string> layout;  // a name it lacks lays the devices out as before
    static const AgentArgs::Fields<Added>& fields();
};

// set's name on the timeline, beside the placement keys.
struct Named {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    std::optional<std::string> name;
    static const AgentArgs::Fields<Named>& fields();
};

struct Arranged {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    std::optional<std::string> layout;
    static const AgentArgs::Fields<Arranged>& fields();
};

struct Removed {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    std::optional<bool> wholeDevice;
    static const AgentArgs::Fields<Removed>& fields();
};

struct Reordered {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    std::optional<double> by;  // only a whole part the signed 64-bit range holds counts
    static const AgentArgs::Fields<Reordered>& fields();
};

// split, delete_part, speed, freeze: where on the clip.
struct Cut {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    std::optional<double> time;
    static const AgentArgs::Fields<Cut>& fields();
};

struct Speed {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    double rate = 1;
    static const AgentArgs::Fields<Speed>& fields();
};

struct Freeze {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    std::optional<double> seconds;
    static const AgentArgs::Fields<Freeze>& fields();
};

// move: when, how long, and the pose it eases to.
struct Move {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editDevices;
    AgentArgs::Given<double> start;  // sent at all, it decides over time
    std::optional<double> time;
    std::optional<double> duration;
    std::optional<bool> hold;
    std::optional<float> yaw;
    std::optional<float> pitch;
    std::optional<float> roll;
    std::optional<float> panX;
    std::optional<float> panY;
    std::optional<double> zoom;
    static const AgentArgs::Fields<Move>& fields();
};
struct Change {
    enum class Kind { list, add, addClips, set, layout, remove, removeRow, reorder, cut, move };
    Kind kind = Kind::list;
    std::string name;                                 // the undo step's
    std::vector<std::filesystem::path> files;         // add, addClips
    std::optional<ostrel::Uuid> after;                // addClips
    std::optional<ostrel::MultiDeviceLayout> layout;  // add, layout
    std::optional<std::string> rename;                // set
    ostrel::DeviceTrack track;                        // set: the placed copy; cut: the edited copy
    int64_t by = 0;                                   // reorder
    ostrel::CameraShot shot;                          // move
};

// Reads the request against the model as it stands; the files only checked.
Change read(const AppModel& model, const ostrel::json::Value& args, const EditedTrack& edited);

// The new devices of an add as one agent step: laid out (unless placed
// across, with no layout named), then placed by the keys.
void addDevices(Features& window, const std::vector<ostrel::DeviceTrack>& made, const Change& change,
                const DeviceListing::Placement& keys, double t0);

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

}  // namespace DeviceTracksOp
}  // namespace nimbalo
