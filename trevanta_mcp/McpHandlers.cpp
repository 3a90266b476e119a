#include "trevanta_mcp/McpHandlers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "OstrelKit/platform/TextUnits.h"
#include "trevanta_mcp/McpWire.h"
#include "trevanta_mcp/ToolCatalogue.h"

namespace mcp {
namespace {

constexpr std::string_view kKnownClients[] = {"Claude",  "Cursor", "ChatGPT",  "Codex",
                                              "Copilot", "Gemini", "Windsurf", "Zed"};

Value reply(const Value& id, Value result) {
    return Value{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

Value errorReply(const Value& id, int code, std::string message) {
    return Value{{"jsonrpc", "2.0"}, {"id", id}, {"error", Value{{"code", code}, {"message", std::move(message)}}}};
}

std::string_view trimSpacesAndTabs(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

McpHandlers::McpHandlers(ToolDispatch& dispatch) : dispatch_(dispatch) {}

void McpHandlers::setNotifier(std::function<void(const Value&)> notify) {
    notify_ = notify ? std::make_shared<std::function<void(const Value&)>>(std::move(notify)) : nullptr;
}

namespace {

// The reports of one call as the client's progress notifications: its token
// and a number that only grows. A percent further than the last is that
// number, out of 100; a report of work that goes on with no further percent
// (another phase, a long frame) is a hundredth above the last, with no total.
ProgressSink progressNotices(std::shared_ptr<std::function<void(const Value&)>> notify, Value token) {
    auto hundredths = std::make_shared<int64_t>(-1);
    return [notify = std::move(notify), token = std::move(token), hundredths](const Value& report) {
        if (!report.is_object()) return;
        const auto percent = report.find("percent");
        const int64_t told = percent != report.end() && percent->is_number()
                                 ? int64_t(std::floor(std::clamp(percent->get<double>(), 0.0, 100.0) * 100))
                                 : -1;
        const bool further = told > *hundredths;
        *hundredths = further ? told : std::max<int64_t>(*hundredths, 0) + 1;
        Value params{{"progressToken", token}, {"progress", double(*hundredths) / 100}};
        if (further) params["total"] = 100;
        if (const auto message = report.find("message"); message != report.end() && message->is_string())
            params["message"] = *message;
        (*notify)(Value{{"jsonrpc", "2.0"}, {"method", "notifications/progress"}, {"params", std::move(params)}});
    };
}

}  // namespace

std::string McpHandlers::agentNameFromClient(const std::optional<std::string>& clientName) {
    if (!clientName) return "Agent";
    const std::string_view name = trimSpacesAndTabs(*clientName);
    if (name.empty()) return "Agent";
    const std::string lower = ostrel::TextUnits::lowercased(name);
    for (auto known : kKnownClients)
        if (lower.find(ostrel::TextUnits::lowercased(known)) != std::string::npos) return std::string(known);
    return ostrel::TextUnits::characterPrefix(name, 24);
}

ostrel::Task<std::optional<Value>> McpHandlers::handle(Value message, ostrel::CancelToken token) {
    const auto method = message.find("method");
    if (method == message.end() || !method->is_string()) co_return std::nullopt;
    const std::string name = method->get<std::string>();
    const bool isRequest = message.contains("id");
    const Value id = isRequest ? message["id"] : Value();
    Value params = message.contains("params") && message["params"].is_object() ? message["params"] : Value::object();

    if (name == "initialize") {
        std::optional<std::string> client;
        if (auto info = params.find("clientInfo"); info != params.end() && info->is_object())
            if (auto n = info->find("name"); n != info->end() && n->is_string()) client = n->get<std::string>();
        agentName_ = agentNameFromClient(client);
        if (!isRequest) co_return std::nullopt;
        co_return reply(id, Value{{"protocolVersion", kProtocolVersion},
                                  {"capabilities", Value{{"tools", Value{{"listChanged", false}}}}},
                                  {"serverInfo", Value{{"name", kServerName}, {"version", kServerVersion}}}});
    }
    if (!isRequest || name == "notifications/initialized") co_return std::nullopt;
    if (name == "ping") co_return reply(id, Value::object());
    if (name == "tools/list") co_return reply(id, Value{{"tools", ToolCatalogue::definitions()}});
    if (name == "resources/list") co_return reply(id, Value{{"resources", Value::array()}});
    if (name == "prompts/list") co_return reply(id, Value{{"prompts", Value::array()}});
    if (name == "tools/call") {
        const auto tool = params.find("name");
        if (tool == params.end() || !tool->is_string()) co_return errorReply(id, -32602, "missing tool name");
        Value args =
            params.contains("arguments") && params["arguments"].is_object() ? params["arguments"] : Value::object();
        // Reports always restart the op's time limit; the client hears of them when it gave a token.
        ProgressSink progress = [](const Value&) {};
        if (const auto meta = params.find("_meta"); notify_ && meta != params.end() && meta->is_object())
            if (const auto given = meta->find("progressToken");
                given != meta->end() && (given->is_string() || given->is_number_integer()))
                progress = progressNotices(notify_, *given);
        dispatch_.setProgress(std::move(progress));
        Value result = co_await dispatch_.callTool(tool->get<std::string>(), std::move(args), agentName_, token);
        dispatch_.setProgress({});
        co_return reply(id, std::move(result));
    }
    co_return errorReply(id, -32601, "method not found: " + name);
}

ostrel::Task<std::optional<std::string>> McpHandlers::handleLine(std::string line, ostrel::CancelToken token) {
    auto message = McpWire::parseLine(line);
    if (!message) co_return std::nullopt;
    auto answer = co_await handle(std::move(*message), token);
    if (!answer) co_return std::nullopt;
    co_return McpWire::replyLine(*answer);
}

}  // namespace mcp
