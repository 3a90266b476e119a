#pragma once
// The project windows as agents see them, and which one a request means:
// "project" names it ("live", or "live:" and the window's agent id), and
// "expected_revision" guards a change against a project that moved on.
// Interface thread only.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/editing/agent/SaveOp.h"
#include "OstrelKit/platform/Json.h"

namespace nimbalo {

class AppModel;
struct Features;

// One open project window.
struct AgentWindow {
    AppModel* model = nullptr;
    Features* features = nullptr;
    bool hasDocument = true;                 // its document is still there
    std::string displayName;                 // the document's, empty when it gives none
    std::optional<std::filesystem::path> file;  // the document's file, when saved
    std::optional<SavePort> saving;             // its document's save; none without one
};

using AgentWindowList = std::vector<AgentWindow>;

namespace AgentWindows {

// The window's name for agents: its document's display name, else the model's file name.
std::string name(const AgentWindow& window);

// Whether the window has a recording open (its footage has a first clip).
bool hasRecording(const AgentWindow& window);

// The window `args` names among `windows` (in document order); refuses with
// NO_PROJECT, AMBIGUOUS_PROJECT, NO_SUCH_PROJECT or, when `change`, STALE_STATE.
AgentWindow choose(const AgentWindowList& windows, const ostrel::json::Value& args, bool change);

// Whether the window is still putting its project or recording in place.
bool loading(const AgentWindow& window);

// Refuses (BUSY) while the window is loading and, when `firstPass`, while it
// still finds the recording's taps and directs it: what an agent changed
// then would be taken away or folded into that work.
void refuseUnsettled(const AgentWindow& window, bool firstPass);

}  // namespace AgentWindows
}  // namespace nimbalo
