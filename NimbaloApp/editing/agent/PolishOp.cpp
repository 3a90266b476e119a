#include "NimbaloApp/editing/agent/PolishOp.h"

#include <memory>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/OpSteps.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::PolishOp {

namespace json = ostrel::json;

namespace {

// The window's Refine Current Video, whose rule keeps it from a make's own
// polishes and from a scan or polish under way.
ostrel::Task<> polishBody(Features* window, std::shared_ptr<bool> ran) {
    const std::optional<CommandSaid> said = co_await Commands::runAndWait(*window, CommandId::refineVideo, {});
    *ran = said.has_value();
}

}  // namespace

ostrel::Task<json::Value> run(Features& window, json::Value args, std::string agent) {
    AppModel& m = window.model;
    Features* w = &window;
    const auto ran = std::make_shared<bool>(false);
    const OpSteps::Body body = [w, ran] { return polishBody(w, ran); };
    co_await OpSteps::awaitStep(m, "Polish Whole Video", agent, AgentArgs::group(args), body);
    if (!*ran)
        throw Refusal("BUSY",
                      "Trevanta is still looking at the recording (or polishing already): try again in a moment.");
    const std::vector<ostrel::ReviewIssue> left = co_await window.review.fullReview(std::nullopt, m.tasks().token());
    json::Value keys = json::Value::object();
    keys["did"] = window.scans.directedSummary().value_or("Nothing needed changing.");
    keys["left_to_check"] = OpSteps::issues(left);
    co_return keys;
}

}  // namespace nimbalo::PolishOp
