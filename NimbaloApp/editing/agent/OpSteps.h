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
using Body = std::function<ostrel::Task<>()>;

// Runs `change` as one undo step named `name` and waits for it to call its
// finish: whether a step was recorded. An error of the change takes the step
// back and is rethrown. The step is the window's: closing the window ends the
// wait with Cancelled.
ostrel::Task<bool> awaitStep(AppModel& model, std::string name, std::string agent, std::optional<std::string> group,
                             AppModel::AgentChange change);
// The same with the change as a task, finished when the task ends.
ostrel::Task<bool> awaitStep(AppModel& model, std::string name, std::string agent, std::optional<std::string> group,
                             Body body);

// "kind", "start", "end" and "message" of each issue, in order.
ostrel::json::Value issues(const std::vector<ostrel::ReviewIssue>& issues);

}  // namespace nimbalo::OpSteps
