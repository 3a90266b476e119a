#pragma once
// The server's handlers over an application fake, run to their end on the
// calling thread: the fake answers at once and the workers are inline.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "OstrelKit/platform/Tasks.h"
#include "trevanta_mcp/AppLink.h"
#include "trevanta_mcp/McpHandlers.h"
#include "trevanta_mcp/ToolDispatch.h"

namespace mcp::testing {

// Records every op and answers with `answer`, or refuses with `refusal`.
class FakeApp final : public AppLink {
public:
    struct Call {
        std::string op;
        Value args;
        std::string agent;
        int timeout = 0;
    };
    Value answer = Value{{"ok", true}};
    std::optional<std::string> refusal;
    std::vector<Call> calls;
    // Told, in order, to the progress sink of a call that has one.
    std::vector<Value> reports;
    int callsWithSink = 0;

    Value call(const std::string& op, const Value& args, const std::string& agent, int timeout) override {
        calls.push_back({op, args, agent, timeout});
        if (const ProgressSink* sink = ProgressScope::current(); sink && *sink) {
            ++callsWithSink;
            for (const Value& report : reports) (*sink)(report);
        }
        if (refusal) throw AppLinkError(*refusal);
        return answer;
    }
};

template <class T>
ostrel::Task<> storeInto(ostrel::Task<T> task, std::optional<T>* out) {
    *out = co_await std::move(task);
}

// The task's result; it must finish without waiting on anything.
template <class T>
T finished(ostrel::Task<T> task) {
    std::optional<T> out;
    ostrel::Task<> run = storeInto(std::move(task), &out);
    if (!out) throw std::logic_error("the task waited on something");
    return std::move(*out);
}

struct Server {
    explicit Server(std::optional<std::string> notesProject = std::nullopt)
        : dispatch(app, workers, DispatchSetup{std::move(notesProject)}), handlers(dispatch) {}

    // The reply line to `line`, without its line feed; "" for none.
    std::string send(const std::string& line) {
        auto reply = finished(handlers.handleLine(line, token));
        if (!reply) return "";
        return reply->substr(0, reply->size() - 1);
    }
    Value call(const std::string& name, Value args) {
        return finished(dispatch.callTool(name, std::move(args), handlers.agentName(), token));
    }
    // The text of a tool result's one item.
    static std::string text(const Value& result) { return result["content"][0]["text"].get<std::string>(); }

    FakeApp app;
    ostrel::InlineWorkers workers;
    ostrel::CancelToken token;
    ToolDispatch dispatch;
    McpHandlers handlers;
};

}  // namespace mcp::testing
