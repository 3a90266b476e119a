#pragma once
// The program's own ports of a take: the conversation with the coding
// agent's tool (none under rules only or without the tool), the spot check
// read off the picture, and the project window made sure of.
#include <functional>

#include "NimbaloApp/agent/zerotouch/AppTake.h"
#include "OstrelKit/platform/Scheduler.h"

namespace nimbalo {

class AgentCli;
class Defaults;

// `settings` and `cli` outlive every take.
void standardTakePorts(AppTakePorts& ports, const Defaults& settings, AgentCli& cli, ostrel::Scheduler& scheduler,
                       std::function<void()> ensureWindow);

}  // namespace nimbalo
