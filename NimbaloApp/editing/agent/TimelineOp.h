#pragma once
// The agent's cut: a pure reader that turns a request into one change (the
// cut's own edit, the in and out points, the entrance and exit moves or the
// beat), or a Refusal for arguments it cannot read, and the step that makes
// it on the window; the cut's edits check their lock and range themselves.
// Clips are named by ids that stay put (ClipEdits::identityClip).
#include <functional>
#include <optional>
#include <string>

#include "NimbaloApp/editing/agent/ParsedArgs.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "NimbaloApp/editing/clips/ClipEdits.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/timeline/EditList.h"

namespace nimbalo {

class AppModel;
struct Features;

namespace TimelineOp {

// An entrance or exit argument: whether it was given, and the move (none: no move).
struct Move {
    bool given = false;
    std::optional<ostrel::TransitionKind> kind;
};

// The request's arguments, none refused here: each sub-op says what it needs.
struct Asked {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editTimeline;
    std::optional<std::string> id;
    std::optional<double> time;
    std::optional<double> from;
    std::optional<double> to;
    std::optional<ostrel::json::Value> ranges;  // keep: each stretch read by the op
    std::optional<double> seconds;
    std::optional<double> by;
    std::optional<double> inPoint;
    std::optional<double> outPoint;
    std::optional<std::string> exit;  // the moves' refusals name the still word
    std::optional<std::string> entrance;
    std::optional<std::string> ruvi;
    std::optional<std::string> pose;  // the name the fold's refusals ask for
    std::optional<double> foldDeg;
    static const AgentArgs::Fields<Asked>& fields();
};

// speed's rate, read once the clip is found.
struct Speed {
    static constexpr ostrel::AgentToolId tool = ostrel::AgentToolId::editTimeline;
    double rate = 1;
    static const AgentArgs::Fields<Speed>& fields();
};

// One of the cut's edits with its arguments read (ClipEdits' forms).
using CutEdit = std::function<EditStatus(ClipEdits&)>;

struct Change {
    enum class Kind { list, fold, trim, beat, ending, cut };
    Kind kind = Kind::list;
    std::string name;      // the undo step's
    // cut: the cut's own edit, made in the step and refusing there
    CutEdit edit;
    std::string arguments;  // cut: those a refusal of its range names first
    double in = 0;         // trim: the new points, seconds of the edited timeline
    double out = 0;
    Move entrance;         // ending
    Move exit;
};

// Reads the request against the model as it stands.
Change read(const AppModel& model, const ostrel::json::Value& args);

// The clips seen between the in and out points, as agents read them.
ostrel::json::Value clips(const AppModel& model);
// The fold markers, as agents read them.
ostrel::json::Value folds(const AppModel& model);

// `seconds` as the shortest text that reads back the same, always with a fraction ("2.0").
std::string shortest(double seconds);

// Lists, or makes the change as one agent step; the op's own reply keys.
ostrel::Task<ostrel::json::Value> run(Features& window, ostrel::json::Value args, std::string agent);

}  // namespace TimelineOp
}  // namespace nimbalo
