#pragma once
// What the simulator ops share: which booted simulator a request's "source"
// means, which window records, and a screen's accessibility tree as agents
// read it. Interface thread.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NimbaloApp/agent/AgentWindows.h"
#include "OstrelKit/platform/Json.h"
#include "OstrelKit/simulator/SimulatorDevice.h"
#include "OstrelKit/simulator/SimulatorTree.h"

namespace nimbalo {
class ScreenRecording;
}

namespace nimbalo::SimulatorSources {

// The simulator `source` names among `booted` ("simulator:" and an id, an
// id or a name, letter case aside; ids before names), or the one booted when
// it names none; refuses with NO_SIMULATOR, NO_SUCH_SOURCE or AMBIGUOUS_SOURCE.
ostrel::SimulatorDevice chosen(const std::vector<ostrel::SimulatorDevice>& booted,
                               const std::optional<std::string>& source);

// The first window that records or is starting to, in document order.
std::optional<AgentWindow> recorder(const AgentWindowList& windows);

// The window's take when it is a simulator's.
std::shared_ptr<ScreenRecording> simulatorTake(const std::optional<AgentWindow>& window);

// One object per element, in the tree's order: role, centre and frame to the
// thousandth, and the label, value, id and the selected and disabled marks it has.
ostrel::json::Value listed(const ostrel::SimulatorTree& tree);

// "source" as a text, none when absent or not one.
std::optional<std::string> source(const ostrel::json::Value& args);

}  // namespace nimbalo::SimulatorSources
