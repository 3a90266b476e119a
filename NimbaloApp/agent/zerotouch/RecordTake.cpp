#include "NimbaloApp/agent/zerotouch/RecordTake.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "NimbaloApp/editing/agent/Refusal.h"

namespace nimbalo {

using ostrel::SimulatorTree;
namespace TakePlanner = ostrel::TakePlanner;
namespace json = ostrel::json;

namespace {

constexpr int kRecordLooks = 300;

json::Value recordArgs(const std::string& op) {
    json::Value args = json::Value::object();
    args["op"] = op;
    return args;
}

ostrel::Task<> recordStopping(std::function<ostrel::Task<json::Value>(json::Value)> record) {
    co_await record(recordArgs("stop"));
}

}  // namespace

RecordTake::RecordTake(ZeroTouchTake& take, Ports ports) : take_(take), ports_(std::move(ports)) {}

ostrel::Task<std::shared_ptr<TakeWindow>> RecordTake::run() {
    auto& s = take_.state;
    json::Value start = recordArgs("start");
    start["source"] = s.device.id;
    start["name"] = s.appName;
    co_await ports_.record(std::move(start));
    take_.stopsRecording = [record = ports_.record] { return recordStopping(record); };
    co_await take_.pause(1.2);
    co_await playAll();
    co_await take_.pause(3.0);
    const json::Value result = co_await stop();

    if (s.kept) {
        const size_t before = s.log.size();
        co_await take_.leaveAsFound();
        // A put-back that failed said so instead.
        if (s.log.size() == before) take_.say("put " + s.appName + "'s data back as it was");
    }

    std::shared_ptr<TakeWindow> window;
    const auto path = result.is_object() ? result.find("recording") : result.end();
    if (result.is_object() && path != result.end() && path->is_string()) {
        const std::filesystem::path movie = path->get<std::string>();
        for (const auto& w : ports_.windows())
            if (w && ZeroTouchTake::holdsTake(w->firstClip(), movie)) {
                window = w;
                break;
            }
    }
    if (!window) throw Refusal("FAILED", "The take didn't open.");
    take_.say("recorded a take of " + std::to_string(s.steps.size()) + " steps");
    for (int i = 0; i < kRecordLooks && window->detectingTaps(); ++i) co_await take_.pause(0.1);
    window->setKnownControls(s.knownControls);
    co_await window->findTapTargets();
    co_return window;
}

ostrel::Task<> RecordTake::playAll() {
    const std::vector<TakePlanner::Step> steps = take_.state.steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        const TakePlanner::Step& step = steps[i];
        if (!co_await take_.play(step, true)) {
            take_.state.notes.push_back("To " + take_.words(step) +
                                        " wasn't possible in the take (it wasn't on screen), so it was left out.");
            continue;
        }
        if (std::holds_alternative<TakePlanner::ScrollStep>(step)) {
            co_await take_.pause(1.8);
            continue;
        }
        if (std::holds_alternative<TakePlanner::BackStep>(step)) {
            co_await take_.pause(1.3);
            continue;
        }
        co_await take_.pause(1.0);
        const SimulatorTree now = co_await take_.read();
        if (take_.lost(step, i, steps, now)) {
            take_.say("to " + take_.words(step) + " didn't take in the take: tapping again");
            if (co_await take_.play(step, true)) {
                co_await take_.pause(1.0);
                co_await take_.read();
            }
        }
        co_await take_.pause(1.4);
    }
}

ostrel::Task<json::Value> RecordTake::stop() {
    json::Value result;
    std::optional<Refusal> refused;
    try {
        result = co_await ports_.record(recordArgs("stop"));
    } catch (const Refusal& r) {
        refused = r;
    }
    // The op answered: nothing of this take is left recording.
    take_.stopsRecording = {};
    if (refused) {
        std::vector<std::string> statuses;
        for (const auto& w : ports_.windows())
            if (w) statuses.push_back(w->recordingStatus());
        throw take_.stopRefused(*refused, statuses);
    }
    co_return result;
}

}  // namespace nimbalo
