// The agent's cut on a 60 s project of 40 clips, through the bridge as a
// request reaches it: listing the clips, and one split as one undo step
// (working copy, ripple of the timeline's items, the step and the reply).
// The preview is the tests' stand-in, whose reloads answer at once.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <memory>
#include <optional>

#include "FakePreview.h"
#include "VirtualScheduler.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace {

struct Project {
    fakes::VirtualScheduler clock;
    ostrel::InlineWorkers workers;
    std::unique_ptr<nimbalo::AppModel> model;
    std::unique_ptr<nimbalo::Features> features;
    std::unique_ptr<nimbalo::AgentBridge> bridge;
    ostrel::EditList cut;

    Project() {
        auto preview = std::make_unique<fakes::FakePreview>();
        preview->durationValue = 60;
        preview->trimEndValue = 60;
        preview->cardTimingValue = ostrel::CardTiming(60);
        model = std::make_unique<nimbalo::AppModel>(
            nimbalo::AppModel::Services{std::move(preview), &clock, nullptr, nullptr, nullptr, &workers});
        features = std::make_unique<nimbalo::Features>(*model);
        model->setFootage(ostrel::Footage::single("/clips/Take 1.mov", 60));
        model->setSourceDuration(60);
        cut = ostrel::EditList::identity(60);
        for (int i = 1; i < 40; ++i) cut.split(i * 1.5);
        model->setEdits(cut);
        model->startUndo();
        nimbalo::AgentBridgePorts ports;
        ports.windows = [this] {
            return nimbalo::AgentWindowList{{model.get(), features.get(), true, "", std::nullopt, std::nullopt}};
        };
        ports.socket = "/nonexistent/a.sock";
        bridge = std::make_unique<nimbalo::AgentBridge>(std::move(ports));
    }

    nlohmann::json perform(nlohmann::json args) {
        std::optional<nlohmann::json> out;
        auto asking = [](nimbalo::AgentBridge* b, nlohmann::json a, std::optional<nlohmann::json>* o) -> ostrel::Task<> {
            *o = co_await b->perform("edit_timeline", std::move(a), "Bench");
        };
        ostrel::TaskScope scope;
        scope.keep(asking(bridge.get(), std::move(args), &out));
        clock.turn();
        return out.value_or(nlohmann::json());
    }
};

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "agent_timeline_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

void listClips(benchmark::State& state) {
    application();
    Project p;
    for (auto _ : state) {
        const auto reply = p.perform({{"op", "list"}});
        if (reply.value("clips", nlohmann::json::array()).size() != 40) state.SkipWithError("the list is not 40 clips");
    }
}
BENCHMARK(listClips)->Unit(benchmark::kMicrosecond);

void splitOneClip(benchmark::State& state) {
    application();
    Project p;
    for (auto _ : state) {
        state.PauseTiming();
        p.model->setEdits(p.cut);
        state.ResumeTiming();
        const auto reply = p.perform({{"op", "split"}, {"time", 30.7}});
        if (reply.value("clips", nlohmann::json::array()).size() != 41) state.SkipWithError("the split made no clip");
    }
}
BENCHMARK(splitOneClip)->Unit(benchmark::kMicrosecond);

}  // namespace
