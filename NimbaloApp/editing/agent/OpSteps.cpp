#include "NimbaloApp/editing/agent/OpSteps.h"

#include <exception>

#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo::OpSteps {

namespace {

ostrel::Task<> runStepBody(Body body, std::function<void(std::exception_ptr)> finished) {
    std::exception_ptr error;
    try {
        co_await body();
    } catch (...) {
        error = std::current_exception();
    }
    finished(error);
}

}  // namespace

ostrel::Task<bool> awaitStep(AppModel& model, std::string name, std::string agent, std::optional<std::string> group,
                             AppModel::AgentChange change) {
    // The model's step: closing the window ends the wait with it.
    co_return co_await model.agentStepAsync(std::move(name), std::move(agent), std::move(group), std::move(change));
}

ostrel::Task<bool> awaitStep(AppModel& model, std::string name, std::string agent, std::optional<std::string> group,
                             Body body) {
    AppModel* m = &model;
    auto change = [m, body](std::function<void(std::exception_ptr)> finished) {
        m->tasks().keep(runStepBody(body, std::move(finished)));
    };
    co_return co_await awaitStep(model, std::move(name), std::move(agent), std::move(group), change);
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
