#pragma once
// The application as the server reaches it: the agent link's socket of the
// shipped editor (KESTRUNE_AGENT_SOCKET overrides), one connection an op.
#include "trevanta_mcp/AppLink.h"

namespace mcp {

class AgentLinkApp final : public AppLink {
public:
    Value call(const std::string& op, const Value& args, const std::string& agent, int timeoutSeconds) override;
};

}  // namespace mcp
