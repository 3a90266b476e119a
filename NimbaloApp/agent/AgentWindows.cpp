#include "NimbaloApp/agent/AgentWindows.h"

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/TextUnits.h"

namespace nimbalo::AgentWindows {

std::string name(const AgentWindow& window) {
    if (window.hasDocument && !window.displayName.empty()) return window.displayName;
    return window.model->fileName();
}

bool hasRecording(const AgentWindow& window) {
    const auto& footage = window.model->footage();
    return footage && footage->first().has_value();
}

namespace {

AgentWindow named(const AgentWindowList& windows, const std::string& project) {
    if (project == "live") {
        AgentWindowList recorded;
        for (const AgentWindow& w : windows)
            if (hasRecording(w)) recorded.push_back(w);
        if (recorded.empty())
            throw Refusal("NO_PROJECT",
                          "No window in Trevanta has a recording open. Open one (open_project, or File › Open).");
        if (recorded.size() == 1) return recorded.front();
        std::string entries;
        for (const AgentWindow& w : recorded) {
            if (!entries.empty()) entries += ", ";
            entries += "live:" + w.model->agentID() + " (" + name(w) + ")";
        }
        throw Refusal("AMBIGUOUS_PROJECT", std::to_string(recorded.size()) +
                                               " windows have recordings open: name one, as " + entries + ".");
    }
    if (project.rfind("live:", 0) == 0) {
        const std::string id = ostrel::TextUnits::lowercased(std::string_view(project).substr(5));
        for (const AgentWindow& w : windows)
            if (w.model->agentID() == id) return w;
    }
    throw Refusal("NO_SUCH_PROJECT", "No open window is “" + project + "”. trevanta_status lists them.");
}

}  // namespace

AgentWindow choose(const AgentWindowList& windows, const ostrel::json::Value& args, bool change) {
    const AgentWindow window = named(windows, AgentArgs::text(args, "project").value_or("live"));
    if (!change) return window;
    // Only a number counts: not a numeric text, not a Boolean.
    const auto expected = args.is_object() ? args.find("expected_revision") : args.end();
    if (expected == args.end() || !expected->is_number()) return window;
    const auto revision = AgentArgs::integer(args, "expected_revision");
    if (revision && *revision != window.model->revision())
        throw Refusal("STALE_STATE", "The project has changed since revision " + std::to_string(*revision) +
                                         " (it's at " + std::to_string(window.model->revision()) +
                                         " now): look again before changing it.");
    return window;
}

bool loading(const AgentWindow& window) { return window.model->loadingProject(); }

void refuseUnsettled(const AgentWindow& window, bool firstPass) {
    if (loading(window))
        throw Refusal("BUSY", "Trevanta is still opening this project: try again once it has loaded.");
    if (firstPass && window.features && window.features->scans.detectingTaps())
        throw Refusal("BUSY",
                      "Trevanta is still looking at the recording (finding its taps and directing it): try again "
                      "in a moment.");
}

}  // namespace nimbalo::AgentWindows
