// The agent server's two busiest requests through its handlers, from the
// request line to the reply line: the tool list, and a tool call forwarded
// to an application that answers at once.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "OstrelKit/platform/Tasks.h"
#include "trevanta_mcp/McpHandlers.h"
#include "trevanta_mcp/ToolDispatch.h"

namespace {

class InstantApp final : public mcp::AppLink {
public:
    mcp::Value call(const std::string&, const mcp::Value& args, const std::string&, int) override {
        return mcp::Value{{"revision", 7}, {"titles", args.value("op", "")}};
    }
};

ostrel::Task<> store(ostrel::Task<std::optional<std::string>> task, std::optional<std::string>* out) {
    *out = co_await std::move(task);
}

void roundTrip(benchmark::State& state, const std::string& request) {
    InstantApp app;
    ostrel::InlineWorkers workers;
    mcp::ToolDispatch dispatch(app, workers, {});
    mcp::McpHandlers handlers(dispatch);
    ostrel::CancelToken token;
    size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> reply;
        ostrel::Task<> run = store(handlers.handleLine(request, token), &reply);
        if (!reply) state.SkipWithError("no reply");
        bytes += reply ? reply->size() : 0;
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(int64_t(bytes));
}

void BM_ToolsList(benchmark::State& state) { roundTrip(state, R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})"); }

void BM_ToolsCall(benchmark::State& state) {
    roundTrip(state, R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"edit_title",)"
                     R"("arguments":{"project":"live","op":"add","text":"Plan your week","time":1.5,"duration":2}}})");
}

BENCHMARK(BM_ToolsList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolsCall)->Unit(benchmark::kMicrosecond);

}  // namespace
