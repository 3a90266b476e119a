// A tools/call through the agent server to a running editor model: the
// request line through the server's handlers, the op on a worker over the
// agent link's socket, the editor answering on its interface thread, and the
// reply line back. describe_project reads the live project; edit_title add
// makes one undo step, taken back outside the timing.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "BenchMovie.h"
#include "BenchWindow.h"
#include "FakePreview.h"
#include "NimbaloApp/agent/AgentBridge.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/Tasks.h"
#include "trevanta_mcp/AgentLinkApp.h"
#include "trevanta_mcp/McpHandlers.h"
#include "trevanta_mcp/ToolDispatch.h"

namespace {

ostrel::Task<> keepReply(ostrel::Task<std::optional<std::string>> task, std::optional<std::string>* out, bool* done) {
    *out = co_await std::move(task);
    *done = true;
}

struct Editor {
    // describe_project reads the recording itself: a real one, small.
    bench_movie::BenchMovie recording{"mcp-editor-take", {360, 780, 30, 30}};
    ostrel::InlineWorkers windowWorkers;
    std::unique_ptr<nimbalo::AppModel> model;
    std::unique_ptr<nimbalo::Features> features;
    std::string folder = "/tmp/mcp-editor-XXXXXX";
    std::unique_ptr<nimbalo::AgentBridge> bridge;

    Editor() {
        bench_window::application("mcp_editor_roundtrip_bench");
        model = std::make_unique<nimbalo::AppModel>(nimbalo::AppModel::Services{
            std::make_unique<fakes::FakePreview>(), nullptr, nullptr, nullptr, nullptr, &windowWorkers});
        features = std::make_unique<nimbalo::Features>(*model);
        model->setFootage(ostrel::Footage::single(recording.file.string(), 1));
        if (!::mkdtemp(folder.data())) return;
        nimbalo::AgentBridgePorts ports;
        ports.windows = [this] {
            return nimbalo::AgentWindowList{{model.get(), features.get(), true, "", std::nullopt, std::nullopt}};
        };
        ports.socket = std::filesystem::path(folder) / "a.sock";
        setenv("KESTRUNE_AGENT_SOCKET", ports.socket.c_str(), 1);
        bridge = std::make_unique<nimbalo::AgentBridge>(ports);
        bridge->update();
    }
    ~Editor() {
        if (bridge) bridge->stop();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

void roundTrip(benchmark::State& state, const std::string& request, bool undoAfter) {
    Editor editor;
    if (!editor.bridge || !editor.bridge->running()) {
        state.SkipWithError("the bridge did not listen");
        return;
    }
    mcp::AgentLinkApp link;
    // The op blocks a worker while this thread answers for the editor.
    ostrel::WorkerPool workers(1);
    mcp::ToolDispatch dispatch(link, workers, {});
    mcp::McpHandlers handlers(dispatch);
    ostrel::CancelToken token;
    for (auto _ : state) {
        std::optional<std::string> reply;
        bool done = false;
        ostrel::Task<> run = keepReply(handlers.handleLine(request, token), &reply, &done);
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (!reply || reply->find("\"isError\":true") != std::string::npos) {
            state.SkipWithError(reply ? reply->c_str() : "no reply");
            break;
        }
        if (undoAfter) {
            state.PauseTiming();
            editor.model->undo();
            state.ResumeTiming();
        }
    }
}

void BM_DescribeLive(benchmark::State& state) {
    roundTrip(state,
              R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"describe_project",)"
              R"("arguments":{"project":"live"}}})",
              false);
}

void BM_EditTitleAdd(benchmark::State& state) {
    roundTrip(state,
              R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"edit_title",)"
              R"("arguments":{"project":"live","op":"add","text":"Plan your week","time":1.5,"duration":2}}})",
              true);
}

BENCHMARK(BM_DescribeLive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditTitleAdd)->Unit(benchmark::kMillisecond);

}  // namespace
