#pragma once
// Requests to the agent bridge that a test awaits. The tasks awaiting them
// and the replies they fill live here, not on the asking call's stack: a rig
// keeps this ahead of its bridge, so a reply still on its way when the rig
// ends (the bridge's end gives it) lands in a place that is still there.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "NimbaloApp/agent/AgentBridge.h"
#include "OstrelKit/platform/Tasks.h"

namespace nimbalo::test {

class BridgeAsks {
public:
    using Reply = std::shared_ptr<const std::optional<nlohmann::json>>;

    // The reply to `line`, empty until the bridge gives it.
    Reply ask(AgentBridge& bridge, std::string line) {
        auto reply = std::make_shared<std::optional<nlohmann::json>>();
        scope_.keep(asking(&bridge, std::move(line), reply));
        return reply;
    }
    // Any other await of the bridge's: `task` must own what it fills.
    void keep(ostrel::Task<> task) { scope_.keep(std::move(task)); }

private:
    static ostrel::Task<> asking(AgentBridge* bridge, std::string line,
                                 std::shared_ptr<std::optional<nlohmann::json>> reply) {
        *reply = nlohmann::json::parse(co_await bridge->answer(std::move(line)));
    }

    ostrel::TaskScope scope_;
};

}  // namespace nimbalo::test
