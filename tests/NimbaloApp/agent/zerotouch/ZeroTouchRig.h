#pragma once
// One take over the fake hands and tools on the virtual clock: every hands
// call, tools call and wait lands in one log ("tree", "wait 0.5", "launch
// com.foo on UDID-1"), and a step runs to its end with `run`.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>

#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "NimbaloApp/editing/agent/Refusal.h"
#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "support/FakeHands.h"
#include "support/FakeSimulatorTools.h"
#include "support/VirtualScheduler.h"

namespace zerotouch_rig {

using Element = ostrel::SimulatorTree::Element;
using ostrel::SimulatorTree;
namespace TakePlanner = ostrel::TakePlanner;

inline constexpr uint64_t kButton = 1, kSelected = 8, kDisabled = 256;

inline Element element(std::string label, double x, double y, uint64_t traits = kButton, double w = 0.2,
                       double h = 0.05) {
    Element e;
    if (!label.empty()) e.label = std::move(label);
    e.traits = traits;
    e.frame = {x, y, w, h};
    return e;
}

inline SimulatorTree screen(std::string app, std::vector<Element> elements) {
    SimulatorTree t;
    t.app = std::move(app);
    t.size = {390, 844};
    t.elements = std::move(elements);
    return t;
}

// The waits of the take, noted in the shared log.
class NotingScheduler final : public ostrel::Scheduler {
public:
    NotingScheduler(fakes::VirtualScheduler& clock, std::vector<std::string>& log) : clock_(clock), log_(log) {}
    double now() const override { return clock_.now(); }
    ostrel::TimerHandle after(double seconds, std::function<void()> block) override {
        if (seconds > 0) log_.push_back("wait " + fakes::FakeHands::number(seconds));
        return clock_.after(seconds, std::move(block));
    }

private:
    fakes::VirtualScheduler& clock_;
    std::vector<std::string>& log_;
};

// A task's end: its value, or its error as "CODE message" (or its what()).
template <class T>
struct Ended {
    bool done = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::string error;
};

template <class T>
ostrel::Task<> endOf(ostrel::Task<T> task, std::shared_ptr<Ended<T>> out) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            out->value = true;
        } else {
            out->value = co_await std::move(task);
        }
    } catch (const nimbalo::Refusal& r) {
        out->error = r.code() + " " + r.message();
    } catch (const std::exception& e) {
        out->error = e.what();
    }
    out->done = true;
}

inline std::string wordsOf(const TakePlanner::Step& step) {
    if (const auto* at = std::get_if<TakePlanner::TapAtStep>(&step))
        return "tap \u201C" + at->what + "\u201D where it's drawn";
    if (const auto* tap = std::get_if<TakePlanner::TapStep>(&step)) return "tap \u201C" + tap->label + "\u201D";
    return std::holds_alternative<TakePlanner::ScrollStep>(step) ? "scroll" : "step";
}

struct Rig {
    static constexpr const char* app = "com.foo";
    std::vector<std::string> log;
    fakes::VirtualScheduler clock;
    NotingScheduler scheduler{clock, log};
    fakes::FakeSimulatorTools tools;
    fakes::FakeHands hands;
    ostrel::InlineWorkers workers;
    ostrel::TaskScope keeper;
    ostrel::TaskScope scope;
    // Touch notes of a running simulator recording, when there is one.
    bool recording = false;
    std::vector<std::string> notes;
    std::optional<std::string> spot;  // the spot check's answer
    std::vector<std::string> spotAsked;
    std::unique_ptr<nimbalo::ZeroTouchTake> take;

    Rig() {
        tools.shared = &log;
        hands.shared = &log;
        tools.apps[hands.phone.id] = {{app, "Foo", std::nullopt}};
        take = make();
    }

    std::unique_ptr<nimbalo::ZeroTouchTake> make() {
        nimbalo::ZeroTouchTake::Ports ports{tools, scheduler, workers, keeper, {}, {}, wordsOf};
        ports.simulatorRecording = [this]() -> nimbalo::TouchNote {
            if (!recording) return {};
            return [this](std::vector<ostrel::SimulatorGesture::PathPoint> path, bool inner) {
                notes.push_back(std::to_string(path.size()) + " points" + (inner ? " inner" : ""));
            };
        };
        ports.spotRefusal = [this](double x, double y, QByteArray, bool drawn) {
            spotAsked.push_back(fakes::FakeHands::number(x) + " " + fakes::FakeHands::number(y) +
                                (drawn ? " drawn" : ""));
            return spot;
        };
        nimbalo::RunState state;
        state.device = hands.phone;
        state.bundleID = app;
        state.appName = "Foo";
        state.hands = &hands;
        return std::make_unique<nimbalo::ZeroTouchTake>(std::move(ports), std::move(state), scope.token());
    }

    // Starts the step; the clock stands still.
    template <class T>
    std::shared_ptr<Ended<T>> start(ostrel::Task<T> task) {
        auto out = std::make_shared<Ended<T>>();
        scope.keep(endOf(std::move(task), out));
        return out;
    }
    // Runs the step to its end on the virtual clock.
    template <class T>
    Ended<T> run(ostrel::Task<T> task, double seconds = 120) {
        const auto out = start(std::move(task));
        clock.advance(seconds);
        return *out;
    }

    // Lines of the log that begin with `prefix`.
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

}  // namespace zerotouch_rig
