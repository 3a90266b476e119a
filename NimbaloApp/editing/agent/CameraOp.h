#pragma once
// The agent's camera moves: a pure reader that turns a request into one
// checked change (or a Refusal), and the step that makes it on the window,
// after finding the tap targets a zoom or the director needs.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/ParsedArgs.h"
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

// What add and set both change, read once from edit_camera's rows.
struct Move {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editCamera;
    std::optional<double> start;  // the older name of time, first when both are sent
    std::optional<double> time;
    std::optional<double> duration;
    std::optional<double> end;
    std::optional<double> amount;
    std::optional<bool> hold;
    AgentArgs::Given<std::array<double, 4>> area;  // sent as anything but four numbers: the add's default
    AgentArgs::Given<double> targetX;
    std::optional<double> targetY;
    double size = 0;  // with a target: the zoom's width, the row's default unless sent
    static const AgentArgs::Fields<Move>& fields();
};

// What only add reads.
struct Added {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editCamera;
    ostrel::CameraMoveKind kind = ostrel::CameraMoveKind::zoomToArea;  // the row's default unless sent
    static const AgentArgs::Fields<Added>& fields();
};

struct Change {
    enum class Kind { list, add, set, remove, direct };
    Kind kind = Kind::list;
    std::string name;                       // the undo step's
    std::vector<ostrel::CameraShot> shots;  // add: the new one; set: the changed targets; remove: the targets
    std::optional<ostrel::Uuid> result;
    std::optional<std::string> note;
};

// Applies the change keys to `shot`, in their order, on a working copy.
void apply(const Move& move, ostrel::CameraShot& shot, double content);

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
