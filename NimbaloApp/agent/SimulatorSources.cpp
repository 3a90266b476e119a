#include "NimbaloApp/agent/SimulatorSources.h"

#include <QString>

#include <cmath>
#include <string_view>

#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/recording/PoseToolHands.h"
#include "OstrelKit/recording/SimulatorRecording.h"

namespace nimbalo::SimulatorSources {

namespace json = ostrel::json;
using ostrel::SimulatorDevice;

namespace {

bool sameSourceText(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

std::string bootedNames(const std::vector<SimulatorDevice>& booted) {
    std::string out;
    for (const SimulatorDevice& d : booted) out += (out.empty() ? "" : ", ") + d.name;
    return out;
}

double listedThousandth(double value) { return std::round(value * 1000) / 1000; }

}  // namespace

SimulatorDevice chosen(const std::vector<SimulatorDevice>& booted, const std::optional<std::string>& source) {
    if (booted.empty())
        throw Refusal("NO_SIMULATOR", "No Simulator is running: start one in Xcode or the Simulator app.");
    if (source && !source->empty()) {
        static constexpr std::string_view prefix = "simulator:";
        const std::string key = source->starts_with(prefix) ? source->substr(prefix.size()) : *source;
        for (const SimulatorDevice& d : booted)
            if (sameSourceText(d.id, key)) return d;
        for (const SimulatorDevice& d : booted)
            if (sameSourceText(d.name, key)) return d;
        throw Refusal("NO_SUCH_SOURCE",
                      "No running Simulator is \u201C" + *source + "\u201D. Running: " + bootedNames(booted) + ".");
    }
    if (booted.size() == 1) return booted.front();
    throw Refusal("AMBIGUOUS_SOURCE", std::to_string(booted.size()) +
                                          " Simulators are running: name one as source (" + bootedNames(booted) + ").");
}

std::optional<AgentWindow> recorder(const AgentWindowList& windows) {
    for (const AgentWindow& w : windows)
        if (w.features && (w.features->recording.screenRecording() || w.features->recording.startingRecording()))
            return w;
    return std::nullopt;
}

std::shared_ptr<ScreenRecording> simulatorTake(const std::optional<AgentWindow>& window) {
    if (!window || !window->features) return nullptr;
    std::shared_ptr<ScreenRecording> take = window->features->recording.screenRecording();
    return take && take->device() ? take : nullptr;
}

json::Value listed(const ostrel::SimulatorTree& tree) {
    json::Value out = json::Value::array();
    for (const auto& e : tree.elements) {
        const ostrel::Point c = e.center();
        // A frame of negative size is listed from its smaller edges.
        const double x = std::fmin(e.frame.x, e.frame.x + e.frame.width);
        const double y = std::fmin(e.frame.y, e.frame.y + e.frame.height);
        json::Value item = {{"role", e.role()},
                            {"center", {listedThousandth(c.x), listedThousandth(c.y)}},
                            {"frame",
                             {listedThousandth(x), listedThousandth(y), listedThousandth(std::fabs(e.frame.width)),
                              listedThousandth(std::fabs(e.frame.height))}}};
        if (e.label) item["label"] = *e.label;
        if (e.value) item["value"] = *e.value;
        if (e.id) item["id"] = *e.id;
        if (e.isSelected()) item["selected"] = true;
        if (e.isDisabled()) item["disabled"] = true;
        out.push_back(std::move(item));
    }
    return out;
}

std::optional<std::string> source(const json::Value& args) {
    const auto it = args.find("source");
    if (it == args.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace nimbalo::SimulatorSources

namespace nimbalo {

// The bridge's side: the booted list asked afresh each time, and the hands
// kept while their tool runs.

ostrel::Task<std::vector<ostrel::SimulatorDevice>> AgentBridge::booted() {
    if (ports_.booted) co_return co_await ports_.booted(tasks_.token());
    co_return co_await ostrel::SimulatorRecording::booted(scheduler(), tasks_.token());
}

ostrel::Task<ostrel::SimulatorDevice> AgentBridge::simulator(std::optional<std::string> source) {
    const std::vector<ostrel::SimulatorDevice> found = co_await booted();
    co_return SimulatorSources::chosen(found, source);
}

std::optional<AgentWindow> AgentBridge::recorder() const { return SimulatorSources::recorder(ports_.windows()); }

ostrel::Task<std::shared_ptr<ostrel::SimulatorHands>> AgentBridge::hands(SimulatorDevice device) {
    if (const auto it = hands_.find(device.id); it != hands_.end() && it->second && it->second->isRunning()) {
        // A copy: the task moves what it is given to return.
        std::shared_ptr<ostrel::SimulatorHands> kept = it->second;
        co_return kept;
    }
    std::shared_ptr<ostrel::SimulatorHands> made;
    if (ports_.hands)
        made = co_await ports_.hands(device);
    else
        made = co_await ostrel::PoseToolHands::start(scheduler(), device);
    // The ended hands go; whoever still holds them keeps them until done.
    if (made)
        hands_[device.id] = made;
    else
        hands_.erase(device.id);
    co_return made;
}

}  // namespace nimbalo
