#include "NimbaloApp/editing/agent/AwaitedStep.h"

#include <exception>

namespace nimbalo::AgentArgs {

namespace {

struct StepEnd {
    bool recorded = false;
    std::exception_ptr error;
};

}  // namespace

ostrel::Task<bool> awaitedStep(AppModel& model, std::string name, std::string agent,
                               std::optional<std::string> group, AppModel::AgentChange change) {
    AppModel* m = &model;
    auto stepping = [m, &name, &agent, &group, &change](std::function<void(StepEnd)> answer) {
        m->agentStepAsync(name, agent, group, change,
                          [answer](bool recorded, std::exception_ptr error) { answer(StepEnd{recorded, error}); });
    };
    const StepEnd end = co_await ostrel::answered<StepEnd>(model.tasks().token(), stepping);
    if (end.error) std::rethrow_exception(end.error);
    co_return end.recorded;
}

}  // namespace nimbalo::AgentArgs
