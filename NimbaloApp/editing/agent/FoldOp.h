#pragma once
// The agent's fold markers of the foldable phone: a pure reader that turns a
// request into one checked change (or a Refusal), and the step that makes it.
// The timeline op has checked the Rotation row already.
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/timeline/DeviceMarkers.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace FoldOp {

struct Change {
    enum class Kind { add, change, remove };
    Kind kind = Kind::add;
    std::string name;  // the undo step's
    ostrel::Uuid id;   // add: the new marker's
    // What was given, already kept within bounds.
    std::optional<double> at;  // seconds of the edited timeline
    std::optional<ostrel::Foldcast> ruvi;
    std::optional<float> foldDeg;
    std::optional<double> seconds;
};

// Reads a "fold" or "delete_fold" request against the model as it stands.
Change read(const AppModel& model, const ostrel::json::Value& args);

// The markers with the change made, sorted by time (equal times keep their order).
std::vector<ostrel::DeviceFold> applied(std::vector<ostrel::DeviceFold> markers, const Change& change);

// Makes the change as one agent step; the op's own reply keys.
ostrel::json::Value run(Features& window, const ostrel::json::Value& args, const std::string& agent);

}  // namespace FoldOp
}  // namespace nimbalo
