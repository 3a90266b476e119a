// One "status" request over the agent link, as the agent server sends it,
// with three project windows open: the client's connect, the hand-over to the
// interface thread, three descriptions and the reply line back; and one
// "status" beside clients that never read their replies.
#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <cstring>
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

// One "status" over the link itself while 8 clients have sent "project" (a
// reply of 488,340 bytes, as 150 long titles make it) and never read.
void statusBesideNonReaders(benchmark::State& state) {
    std::string folder = "/tmp/agent-bench-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path socket = std::filesystem::path(folder) / "s";
    const std::string project = R"({"ok":true,"result":{"titles":")" + std::string(488'300, 'T') + "\"}}";
    ostrel::AgentLink::Server server(socket, [&project](std::string line, ostrel::AgentLink::Server::Reply reply) {
        reply(line.find("project") != std::string::npos ? project : R"({"ok":true,"result":{"windows":[]}})");
    });
    server.start();
    std::vector<int> stopped;
    for (int i = 0; i < 8; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::strncpy(a.sun_path, socket.c_str(), sizeof a.sun_path - 1);
        const std::string line = R"({"op":"project","args":{},"agent":"Bench"})" "\n";
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0)
            ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
        stopped.push_back(fd);
    }
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ostrel::AgentLink::call("status", nlohmann::json::object(), "Bench", socket, 30));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    for (int fd : stopped) ::close(fd);
    server.stop();
    std::filesystem::remove_all(folder);
}
BENCHMARK(statusBesideNonReaders)->Unit(benchmark::kMillisecond);

}  // namespace
