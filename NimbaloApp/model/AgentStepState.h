#pragma once
// What each window's agent steps keep beside its model: the steps under way
// (one may run inside another) and whether the history moved inside them,
// so the outermost one adds a single revision for all; the check every
// agent change passes before it is recorded; and whoever waits for a
// restore to land. Interface thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "OstrelKit/platform/Tasks.h"

namespace nimbalo {

class AppModel;

struct AgentStepState {
    int depth = 0;      // agent steps under way
    bool held = false;  // the history moved inside them
    // The project's fields out of range as things are; an agent's change
    // may not add one. Those already out when the step began stay allowed.
    std::function<std::vector<std::string>()> outOfRange;
    std::vector<std::string> outBefore;
    bool landing = false;  // a restore's late part is still on its way
    std::vector<std::function<void()>> landed;
};

// The window's state, made on first use and forgotten with its model.
AgentStepState& agentStepState(const AppModel& model);
void forgetAgentStepState(const AppModel& model);

// One more revision of `model`, unless an agent step is under way: then its
// end adds the one revision the step makes.
void addRevision(const AppModel& model, int64_t& revision);
// Ends one agent step; the outermost adds a revision when anything moved.
void closeAgentStep(const AppModel& model, int64_t& revision, bool changed);

// Lists the project's fields out of the range a saved project keeps: an
// agent step that adds one is taken back and refused (BAD_REQUEST).
void setAgentStepCheck(AppModel& model, std::function<std::vector<std::string>()> outOfRange);

// Ends once the newest restore is all in place (its cut reloaded, its trim
// set), at once when none is on its way; cancelling `token` ends the wait.
ostrel::Task<> restoreLanded(AppModel& model, ostrel::CancelToken token);

}  // namespace nimbalo
