#pragma once
// The agent's camera moves: a pure reader that turns a request into one
// checked change (or a Refusal), and the step that makes it on the window,
// after finding the tap targets a zoom or the director needs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/CameraShot.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace CameraOp {

// When a zoom's area first has something in it; none: at once.
using ReadyStart = std::function<std::optional<double>(const ostrel::CameraShot&)>;

struct Change {
    enum class Kind { list, add, set, remove, direct };
    Kind kind = Kind::list;
    std::string name;                       // the undo step's
    std::vector<ostrel::CameraShot> shots;  // add: the new one; set: the changed targets; remove: the targets
    std::optional<ostrel::Uuid> result;
    std::optional<std::string> note;
};

// Applies the change keys to `shot`, in their order, on a working copy.
void apply(const ostrel::json::Value& args, ostrel::CameraShot& shot, double content);

// Moves a zoom's start to when its area is ready, keeping its end; the note
// saying so, or none when it stays.
std::optional<std::string> waitForPointer(ostrel::CameraShot& shot, const ReadyStart& ready);

// Reads the request against the model as it stands. An added zoom's start is
// moved later, once its tap targets are known.
Change read(const AppModel& model, const ostrel::json::Value& args, const ReadyStart& ready);

// One camera move as agents read it.
ostrel::json::Value move(const ostrel::CameraShot& shot);

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

}  // namespace CameraOp
}  // namespace nimbalo
