#pragma once
// simulator_app and list_simulators: the booted simulators, and an app got
// onto one and ready for a take (listed, built and installed, installed,
// opened, the simulator staged and given back), without the editor.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OstrelKit/platform/Scheduler.h"
#include "OstrelKit/platform/Tasks.h"
#include "OstrelKit/simulator/SimulatorTools.h"
#include "trevanta_mcp/AppLink.h"

namespace mcp {

struct SimulatorPorts {
    ostrel::SimulatorTools* tools = nullptr;
    // The booted simulators, in the driver's order.
    std::function<ostrel::Task<std::vector<ostrel::SimulatorDevice>>(ostrel::CancelToken)> booted;
    ostrel::Scheduler* scheduler = nullptr;  // the pause after a launch
    // Where builds go; none: "Builds" in the application's support folder.
    std::optional<std::filesystem::path> builds;
};

namespace SimulatorTool {

// Seconds an opened app is given before the answer.
inline constexpr double kLaunchSettle = 1.5;

// The build's folder name for a project path: its stem made a safe name,
// "-" and the path's 64-bit FNV-1a hash modulo 1000000.
std::string buildName(const std::filesystem::path& project);
uint64_t fnv1a(std::string_view bytes);
// "latitude,longitude", pieces that are no numbers dropped; none unless
// exactly two numbers in range remain.
std::optional<ostrel::SimulatorTools::Location> location(std::string_view text);
// A leading "~" as the home folder.
std::filesystem::path expanded(const std::string& path);

}  // namespace SimulatorTool

// Tool results; refusals and failures are error results. Interface thread.
ostrel::Task<Value> simulatorAppTool(Value args, SimulatorPorts ports, ostrel::CancelToken token);
ostrel::Task<Value> listSimulatorsTool(SimulatorPorts ports, ostrel::CancelToken token);

}  // namespace mcp
