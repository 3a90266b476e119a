// One "status" request over the agent link, as the agent server sends it,
// with three project windows open: the client's connect, the hand-over to the
// interface thread, three descriptions and the reply line back.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "FakePreview.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/agentlink/AgentLink.h"

namespace {

struct Window {
    std::unique_ptr<nimbalo::AppModel> model;
    std::unique_ptr<nimbalo::Features> features;
};

void statusRoundTrip(benchmark::State& state) {
    static int argc = 1;
    static char name[] = "agent_link_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static ostrel::InlineWorkers workers;

    std::vector<Window> windows;
    for (int i = 0; i < 3; ++i) {
        Window w;
        w.model = std::make_unique<nimbalo::AppModel>(nimbalo::AppModel::Services{
            std::make_unique<fakes::FakePreview>(), nullptr, nullptr, nullptr, nullptr, &workers});
        w.features = std::make_unique<nimbalo::Features>(*w.model);
        w.model->setFootage(ostrel::Footage::single("/clips/Take " + std::to_string(i) + ".mov", 10));
        windows.push_back(std::move(w));
    }
    std::string folder = "/tmp/agent-bench-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    nimbalo::AgentBridgePorts ports;
    ports.windows = [&windows] {
        nimbalo::AgentWindowList list;
        for (auto& w : windows) list.push_back({w.model.get(), w.features.get(), true, "", std::nullopt, std::nullopt});
        return list;
    };
    ports.socket = std::filesystem::path(folder) / "a.sock";
    nimbalo::AgentBridge bridge(ports);
    bridge.update();
    if (!bridge.running()) {
        state.SkipWithError("the bridge did not listen");
        return;
    }
    for (auto _ : state) {
        std::atomic<bool> done = false;
        size_t described = 0;
        std::thread client([&] {
            described = ostrel::AgentLink::call("status", nlohmann::json::object(), "Bench", ports.socket, 10)["windows"]
                            .size();
            done = true;
        });
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        client.join();
        if (described != 3) state.SkipWithError("status described another number of windows");
    }
    bridge.stop();
    std::filesystem::remove_all(folder);
}
BENCHMARK(statusRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
