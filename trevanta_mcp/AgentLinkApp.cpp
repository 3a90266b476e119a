#include "trevanta_mcp/AgentLinkApp.h"

#include "OstrelKit/agentlink/AgentLink.h"

namespace mcp {

Value AgentLinkApp::call(const std::string& op, const Value& args, const std::string& agent, int timeoutSeconds) {
    namespace link = ostrel::AgentLink;
    try {
        link::CallOptions options;
        // Each report restarts the op's time limit; the client hears of it when it asked to.
        if (const ProgressSink* sink = ProgressScope::current(); sink && *sink) options.progress = *sink;
        options.stop = ProgressScope::currentStop();
        return link::call(op, args, agent, link::socketURL(link::mainBundleID), timeoutSeconds, options);
    } catch (const link::LinkError& error) {
        if (error.kind() == link::LinkError::Kind::notRunning) throw AppLinkError::notRunning(error.what());
        throw AppLinkError(error.what());
    } catch (const Value::exception&) {
        throw AppLinkError("the arguments hold text that isn't UTF-8, so they can't be sent to Trevanta.");
    }
}

}  // namespace mcp
