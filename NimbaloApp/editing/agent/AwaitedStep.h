#pragma once
// An agent step whose change ends later (a cut reloading, a settling wait,
// a transcription), awaited by the op that makes it. The step is the
// window's: closing the window ends the wait with Cancelled.
#include <optional>
#include <string>

#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo::AgentArgs {

// Runs `change` as one agent step and answers whether a step was recorded;
// rethrows the change's error once the step is taken back.
ostrel::Task<bool> awaitedStep(AppModel& model, std::string name, std::string agent,
                               std::optional<std::string> group, AppModel::AgentChange change);

}  // namespace nimbalo::AgentArgs
