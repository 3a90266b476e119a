#include "NimbaloApp/editing/agent/OpSteps.h"


#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo::OpSteps {

ostrel::Task<bool> awaitStep(AppModel& model, std::string name, std::string agent, std::optional<std::string> group,
                             Body body) {
    // The model's step: closing the window ends the wait with it.
    co_return co_await model.agentStepAsync(std::move(name), std::move(agent), std::move(group), std::move(body));
}

ostrel::json::Value issues(const std::vector<ostrel::ReviewIssue>& found) {
    ostrel::json::Value list = ostrel::json::Value::array();
    for (const ostrel::ReviewIssue& i : found)
        list.push_back({{"kind", std::string(ostrel::rawValue(i.kind))},
                        {"start", i.start},
                        {"end", i.end},
                        {"message", i.message}});
    return list;
}

}  // namespace nimbalo::OpSteps
