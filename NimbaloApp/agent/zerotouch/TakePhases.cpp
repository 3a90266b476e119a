#include "NimbaloApp/agent/zerotouch/TakePhases.h"

#include <memory>
#include <utility>
#include <vector>

#include "NimbaloApp/agent/zerotouch/RecordTake.h"
#include "NimbaloApp/agent/zerotouch/RulesExplorer.h"
#include "NimbaloApp/agent/zerotouch/VideosPerDestination.h"
#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"

namespace nimbalo {

namespace {

// The rules search from the app's start: the choice tapped before them is
// theirs to make again.
ostrel::Task<> takePhasesRules(ZeroTouchTake* take, Exploration* exploring, TakePhasePorts phases) {
    exploring->current = co_await take->replay({}, false);
    RulesExplorer rules(*take, {phases.progress, {}});
    co_await rules.search(exploring->current);
}

ostrel::Task<> takePhasesRecord(ZeroTouchTake* take, Exploration* exploring, AppTakeRequest request,
                                std::string agent, ostrel::json::Value* result, TakePhasePorts phases) {
    RecordTake recording(*take, {phases.record, phases.windows});
    std::shared_ptr<TakeWindow> window = co_await recording.run();
    ostrel::json::Value args = ostrel::json::Value::object();
    if (request.destinations) args["destinations"] = *request.destinations;
    if (request.folder) args["folder"] = *request.folder;
    VideosPerDestination videos(*take, {std::move(args), std::move(agent), phases.progress, exploring->headline,
                                        exploring->chosenByRules});
    const ostrel::json::Value made = co_await videos.make(std::move(window));
    for (const auto& [key, value] : made.items()) (*result)[key] = value;
}

}  // namespace

void useTakePhases(AppTakePorts& take, TakePhasePorts phases) {
    if (!take.replay)
        take.replay = [](ZeroTouchTake& t, std::vector<ostrel::TakePlanner::Step> steps, bool whole) {
            return t.replay(std::move(steps), whole);
        };
    if (!take.rules)
        take.rules = [phases](ZeroTouchTake& t, Exploration& exploring) {
            return takePhasesRules(&t, &exploring, phases);
        };
    if (!take.record)
        take.record = [phases](ZeroTouchTake& t, Exploration& exploring, const AppTakeRequest& request,
                               std::string agent, ostrel::json::Value& result) {
            return takePhasesRecord(&t, &exploring, request, std::move(agent), &result, phases);
        };
}

}  // namespace nimbalo
