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
#include "OstrelKit/agentlink/AgentVocabulary.h"

namespace nimbalo {

using ostrel::AgentOp;
using ostrel::AgentToolId;
using ostrel::toolOp;

const AgentCommands& agentCommands() {
    // The ops of the vocabulary that act on one window; the bridge answers the others.
    static const AgentCommands rows{
        {toolOp(AgentToolId::setStyle), true, &StyleOp::run},
        {toolOp(AgentToolId::editTitle), true,
         [](Features& w, ostrel::json::Value args, std::string agent) -> ostrel::Task<ostrel::json::Value> {
             co_return TitleOp::run(w, args, agent);
         }},
        {toolOp(AgentToolId::editCamera), true, &CameraOp::run},
        {toolOp(AgentToolId::editCallout), true,
         [](Features& w, ostrel::json::Value args, std::string agent) {
             return CalloutOp::run(w, std::move(args), std::move(agent));
         }},
        {toolOp(AgentToolId::editDevices), true, &DeviceTracksOp::run},
        {AgentOp::board, true, &BoardOp::run},
        {AgentOp::polish, true, &PolishOp::run, {}, true},
        {AgentOp::make, true, &MakeOp::run},
        {toolOp(AgentToolId::editTimeline), true, &TimelineOp::run},
        {toolOp(AgentToolId::editAudio), true,
         [](Features& w, ostrel::json::Value args, std::string agent) -> ostrel::Task<ostrel::json::Value> {
             co_return AudioOp::run(w, args, agent);
         }},
        {toolOp(AgentToolId::editCaptions), true, &CaptionsOp::run},
        {AgentOp::save, false, {}, &SaveOp::run},
        {AgentOp::exportVideo, false, &ExportOp::run},
    };
    return rows;
}

const AgentCommand* findAgentCommand(const AgentCommands& rows, AgentOp op) {
    for (const AgentCommand& row : rows)
        if (row.op == op) return &row;
    return nullptr;
}

}  // namespace nimbalo
