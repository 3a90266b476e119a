#pragma once
// The way to the running application: one op a call. The server's tools
// reach the app only through this port, so they are tested without sockets.
#include <nlohmann/json.hpp>

#include "OstrelKit/agentlink/AgentLink.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace mcp {

using Value = nlohmann::json;

// Why an op got no result: the application's refusal ("CODE: message") or
// the link's own failure, as one sentence the agent reads.
class AppLinkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    // Nothing listens for the application: it isn't running.
    static AppLinkError notRunning(const std::string& text) {
        AppLinkError error(text);
        error.notRunning_ = true;
        return error;
    }
    bool isNotRunning() const { return notRunning_; }

private:
    bool notRunning_ = false;
};

// Told each progress report the application sends while an op runs.
using ProgressSink = std::function<void(const Value& report)>;

// The sink for the ops called on this thread while it lives, and what stops
// them when the client cancels; a link that can carry reports asks for them
// only then.
class ProgressScope {
public:
    explicit ProgressScope(const ProgressSink* sink, std::shared_ptr<ostrel::AgentLink::CallStop> stop = nullptr)
        : before_(current()), stopBefore_(currentStop()) {
        current() = sink;
        currentStop() = std::move(stop);
    }
    ~ProgressScope() {
        current() = before_;
        currentStop() = std::move(stopBefore_);
    }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    // The sink of the innermost scope on this thread; none outside any.
    static const ProgressSink*& current() {
        thread_local const ProgressSink* sink = nullptr;
        return sink;
    }
    // The stop of the innermost scope on this thread; none outside any.
    static std::shared_ptr<ostrel::AgentLink::CallStop>& currentStop() {
        thread_local std::shared_ptr<ostrel::AgentLink::CallStop> stop;
        return stop;
    }

private:
    const ProgressSink* before_;
    std::shared_ptr<ostrel::AgentLink::CallStop> stopBefore_;
};

class AppLink {
public:
    virtual ~AppLink() = default;
    // Sends `op` with `args` on behalf of `agent` and returns the
    // application's result; blocks until it answers or `timeoutSeconds`
    // pass, so it runs on a worker. Throws AppLinkError.
    virtual Value call(const std::string& op, const Value& args, const std::string& agent, int timeoutSeconds) = 0;
};

}  // namespace mcp
