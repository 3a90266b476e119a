#pragma once
// The protocol's methods: one request in, at most one reply out. The
// transport that carries the lines is apart (StdioLoop).
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "OstrelKit/platform/Tasks.h"
#include "trevanta_mcp/ToolDispatch.h"

namespace mcp {

constexpr const char* kServerName = "trevanta";
constexpr const char* kServerVersion = "1.0.0";
constexpr const char* kProtocolVersion = "2024-11-05";

class McpHandlers {
public:
    explicit McpHandlers(ToolDispatch& dispatch);

    // The reply to `message`; none for a notification and for a message
    // without a string method.
    ostrel::Task<std::optional<Value>> handle(Value message, ostrel::CancelToken token);
    // The same for one line of input, the reply as its line.
    ostrel::Task<std::optional<std::string>> handleLine(std::string line, ostrel::CancelToken token);

    // Writes a notification to the client, from any thread; none: nothing is sent.
    void setNotifier(std::function<void(const Value&)> notify);

    // Sent with every op to the application; set by each "initialize".
    const std::string& agentName() const { return agentName_; }

    // The client's name as the application shows the agent: a known client
    // by its own spelling, else the first 24 characters of the name.
    static std::string agentNameFromClient(const std::optional<std::string>& clientName);

private:
    ToolDispatch& dispatch_;
    std::string agentName_ = "Agent";
    std::shared_ptr<std::function<void(const Value&)>> notify_;
};

}  // namespace mcp
