#pragma once
// The agent's cut: a pure reader that turns a request into one checked change
// of the edit list, the in and out points, the entrance and exit moves or the
// beat (or a Refusal), and the step that installs it on the window. Clips
// are named by ids that stay put: the uncut recording's one clip keeps an id
// of its window, so a listed id is found by the next request.
#include <optional>
#include <string>

#include "NimbaloApp/editing/agent/Refusal.h"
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

struct Change {
    enum class Kind { list, fold, trim, beat, ending, cut };
    Kind kind = Kind::list;
    std::string name;      // the undo step's
    ostrel::EditList cut;  // cut: the new cut
    double in = 0;         // trim: the new points, seconds of the edited timeline
    double out = 0;
    Move entrance;         // ending
    Move exit;
};

// The id the uncut recording's one clip has in this window.
ostrel::Uuid identityClip(const AppModel& model);
// The window's cut, or the identity cut whose clip has that id.
ostrel::EditList workingCut(const AppModel& model);

// Reads the request against the model as it stands; `beatFound`: the
// window's Snap to the Beat can run (the music has a clip whose beat is known).
Change read(const AppModel& model, const ostrel::json::Value& args, bool beatFound);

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
