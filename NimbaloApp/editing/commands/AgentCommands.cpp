#include "NimbaloApp/editing/commands/AgentCommands.h"

#include "NimbaloApp/editing/agent/StyleOp.h"

namespace nimbalo {

const AgentCommands& agentCommands() {
    // The edit ops' rows join here as each op lands.
    static const AgentCommands rows = {
        {"set_style", true, &StyleOp::run},
    };
    return rows;
}

const AgentCommand* findAgentCommand(const AgentCommands& rows, const std::string& op) {
    for (const AgentCommand& row : rows)
        if (row.op == op) return &row;
    return nullptr;
}

}  // namespace nimbalo
