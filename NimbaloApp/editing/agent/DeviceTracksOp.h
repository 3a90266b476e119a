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

struct Change {
    enum class Kind { list, add, addClips, set, layout, remove, removeRow, reorder, cut, move };
    Kind kind = Kind::list;
    std::string name;                                 // the undo step's
    std::vector<std::filesystem::path> files;         // add, addClips
    std::optional<ostrel::Uuid> after;                // addClips
    std::optional<ostrel::MultiDeviceLayout> layout;  // add, layout
    bool laidOut = true;                              // add: lay the devices out when no layout is named
    ostrel::DeviceTrack track;                        // set: the placed copy; cut: the edited copy
    int64_t by = 0;                                   // reorder
    ostrel::CameraShot shot;                          // move
};

// Reads the request against the model as it stands; the files only checked.
Change read(const AppModel& model, const ostrel::json::Value& args, const EditedTrack& edited);

// The new devices of an add as one agent step: laid out, then placed by the args.
void addDevices(Features& window, const std::vector<ostrel::DeviceTrack>& made, const Change& change,
                const ostrel::json::Value& args, double t0);

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

}  // namespace DeviceTracksOp
}  // namespace nimbalo
