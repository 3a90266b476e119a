#pragma once
// What one take made without the user shares between its steps: the app and
// the simulator it plays, what it kept aside, the take so far and its log.
// One per call, changed in place by the take's steps; later phases add their
// own fields here rather than copying these.
#include <optional>
#include <string>
#include <vector>

#include "OstrelKit/simulator/SimulatorApps.h"
#include "OstrelKit/simulator/SimulatorDevice.h"
#include "OstrelKit/simulator/SimulatorHands.h"
#include "OstrelKit/simulator/SimulatorScreen.h"
#include "OstrelKit/simulator/SimulatorTree.h"
#include "OstrelKit/simulator/TakePlanner.h"

namespace nimbalo {

struct RunState {
    ostrel::SimulatorDevice device;
    std::string bundleID;
    std::string appName;  // the app's display name, in every message
    // The hands on the device and the screen every gesture goes to; the
    // hands belong to the bridge and outlive the take.
    ostrel::SimulatorHands* hands = nullptr;
    ostrel::SimulatorScreen screen;
    std::optional<ostrel::SimulatorApps::Location> location;
    bool fresh = false;  // the next launch wipes the app's data
    // The app's data put aside before the take; none once put back.
    std::optional<ostrel::SimulatorApps::KeptData> kept;
    std::vector<ostrel::KnownControl> knownControls;  // one per noted element tap
    std::vector<ostrel::TakePlanner::Step> steps;
    // The screen at the take's start, then one after each step.
    std::vector<ostrel::SimulatorTree> screens;
    // Why the latest free-point tap was refused.
    std::optional<std::string> lastRefusal;
    std::vector<std::string> log;
    std::vector<std::string> notes;  // remarks for the caller
};

}  // namespace nimbalo
