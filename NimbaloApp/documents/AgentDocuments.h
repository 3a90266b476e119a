#pragma once
// The agent bridge's view of the open project documents: the windows in
// document order, the main one, and opening a file as File › Open does.
#include "NimbaloApp/agent/AgentBridge.h"

namespace nimbalo {

class ProjectDocumentController;

// Fills the ports that read `documents`, which outlives the bridge.
void useDocuments(AgentBridgePorts& ports, ProjectDocumentController& documents);

}  // namespace nimbalo
