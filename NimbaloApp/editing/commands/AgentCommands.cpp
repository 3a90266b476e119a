#include "NimbaloApp/editing/commands/AgentCommands.h"

#include "NimbaloApp/editing/agent/AudioOp.h"
#include "NimbaloApp/editing/agent/BoardOp.h"
#include "NimbaloApp/editing/agent/CalloutOp.h"
#include "NimbaloApp/editing/agent/CameraOp.h"
#include "NimbaloApp/editing/agent/CaptionsOp.h"
#include "NimbaloApp/editing/agent/DeviceTracksOp.h"
#include "NimbaloApp/editing/agent/ExportOp.h"
#include "NimbaloApp/editing/agent/MakeOp.h"
#include "NimbaloApp/editing/agent/PolishOp.h"
#include "NimbaloApp/editing/agent/SaveOp.h"
#include "NimbaloApp/editing/agent/StyleOp.h"
#include "NimbaloApp/editing/agent/TimelineOp.h"
#include "NimbaloApp/editing/agent/TitleOp.h"

namespace nimbalo {

const AgentCommands& agentCommands() {
    // The edit ops' rows join here as each op lands.
    static const AgentCommands rows{
        {"set_style", true, &StyleOp::run},
        {"edit_title", true,
         [](Features& w, ostrel::json::Value args, std::string agent) -> ostrel::Task<ostrel::json::Value> {
             co_return TitleOp::run(w, args, agent);
         }},
        {"edit_camera", true, &CameraOp::run},
        {"edit_callout", true, [](Features& w, ostrel::json::Value args, std::string agent) {
             return CalloutOp::run(w, std::move(args), std::move(agent));
         }},
        {"edit_devices", true, &DeviceTracksOp::run},
        {"board", true, &BoardOp::run},
        {"polish", true, &PolishOp::run},
        {"make", true, &MakeOp::run},
        {"edit_timeline", true, &TimelineOp::run},
        {"edit_audio", true,
         [](Features& w, ostrel::json::Value args, std::string agent) -> ostrel::Task<ostrel::json::Value> {
             co_return AudioOp::run(w, args, agent);
         }},
        {"edit_captions", true, &CaptionsOp::run},
        {"save", false, {}, &SaveOp::run},
        {"export", false, &ExportOp::run},
    };
    return rows;
}

const AgentCommand* findAgentCommand(const AgentCommands& rows, const std::string& op) {
    for (const AgentCommand& row : rows)
        if (row.op == op) return &row;
    return nullptr;
}

}  // namespace nimbalo
