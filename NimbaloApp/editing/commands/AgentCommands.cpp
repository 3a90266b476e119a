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

namespace {

using ostrel::AgentOp;

std::string opRowName(AgentOp op) { return std::string(ostrel::AgentVocabulary::opName(op)); }

}  // namespace

const AgentCommands& agentCommands() {
    // The ops of the vocabulary that act on one window; the bridge answers the others.
    static const AgentCommands rows{
        {opRowName(AgentOp::setStyle), true, &StyleOp::run},
        {opRowName(AgentOp::editTitle), true,
         [](Features& w, ostrel::json::Value args, std::string agent) -> ostrel::Task<ostrel::json::Value> {
             co_return TitleOp::run(w, args, agent);
         }},
        {opRowName(AgentOp::editCamera), true, &CameraOp::run},
        {opRowName(AgentOp::editCallout), true,
         [](Features& w, ostrel::json::Value args, std::string agent) {
             return CalloutOp::run(w, std::move(args), std::move(agent));
         }},
        {opRowName(AgentOp::editDevices), true, &DeviceTracksOp::run},
        {opRowName(AgentOp::board), true, &BoardOp::run},
        {opRowName(AgentOp::polish), true, &PolishOp::run},
        {opRowName(AgentOp::make), true, &MakeOp::run},
        {opRowName(AgentOp::editTimeline), true, &TimelineOp::run},
        {opRowName(AgentOp::editAudio), true,
         [](Features& w, ostrel::json::Value args, std::string agent) -> ostrel::Task<ostrel::json::Value> {
             co_return AudioOp::run(w, args, agent);
         }},
        {opRowName(AgentOp::editCaptions), true, &CaptionsOp::run},
        {opRowName(AgentOp::save), false, {}, &SaveOp::run},
        {opRowName(AgentOp::exportVideo), false, &ExportOp::run},
    };
    return rows;
}

const AgentCommand* findAgentCommand(const AgentCommands& rows, const std::string& op) {
    for (const AgentCommand& row : rows)
        if (row.op == op) return &row;
    return nullptr;
}

}  // namespace nimbalo
