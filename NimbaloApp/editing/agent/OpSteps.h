#pragma once
// What the long agent ops share: a change that waits (a cut reloading, a
// settling wait, a transcription, a polish, a make) run as one agent step and
// awaited, and the review's
// findings as agents read them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/analysis/ReviewInput.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo::OpSteps {

// The change as a task; it may await anything on the window's token.
using Body = AppModel::AgentChange;

// Runs `body` as one undo step named `name` and waits for it to end: whether
// a step was recorded. An error of the change takes the step back and is
// rethrown. The step is the window's: closing the window ends the wait with
// Cancelled.
ostrel::Task<bool> awaitStep(AppModel& model, std::string name, std::string agent, std::optional<std::string> group,
                             Body body);

// "kind", "start", "end" and "message" of each issue, in order.
ostrel::json::Value issues(const std::vector<ostrel::ReviewIssue>& issues);

}  // namespace nimbalo::OpSteps
