#include <cmath>

#include "OstrelKit/platform/NumText.h"
#include "OstrelKit/platform/ToolPaths.h"
#include "OstrelKit/simulator/SimulatorApps.h"
#include "OstrelKit/simulator/SimulatorOutside.h"

namespace ostrel::SimulatorApps {

using namespace SimulatorOutside;

std::string coordinates(Location location) {
    return NumText::fixed(location.latitude, 6) + "," + NumText::fixed(location.longitude, 6);
}

Task<> stage(Scheduler& scheduler, CancelToken token, SimulatorDevice device, std::optional<std::string> bundleID,
             bool grant, std::optional<Location> location) {
    if (!isDeviceID(device.id)) co_return;
    const std::string xcrun = ToolPaths::xcrun();
    // A coordinate that is not a number never reaches the simulator.
    if (location && std::isfinite(location->latitude) && std::isfinite(location->longitude)) {
        std::vector<std::string> placing = simctl(device, "location", {"set", coordinates(*location)});
        co_await run(scheduler, xcrun, std::move(placing), kQueryLimit);
    }
    // The clock and bars of product pictures, and no carrier name.
    std::vector<std::string> dressing = simctl(device, "status_bar",
                                               {"override", "--time", "9:41", "--dataNetwork", "wifi", "--wifiMode",
                                                "active", "--wifiBars", "3", "--cellularMode", "active",
                                                "--cellularBars", "4", "--operatorName", "", "--batteryState",
                                                "discharging", "--batteryLevel", "100"});
    co_await run(scheduler, xcrun, std::move(dressing), kQueryLimit);
    if (!grant || !bundleID || !isBundleID(*bundleID)) co_return;
    // Granting ends a running app: one that ran is opened again.
    const bool wasRunning = co_await isRunning(scheduler, *bundleID, device);
    std::vector<std::string> granting = simctl(device, "privacy", {"grant", "all", *bundleID});
    co_await run(scheduler, xcrun, std::move(granting), kQueryLimit);
    if (!wasRunning) co_return;
    std::vector<std::string> command = simctl(device, "launch", {*bundleID});
    co_await run(scheduler, xcrun, std::move(command), kLaunchLimit);
    try {
        co_await sleep(scheduler, token, kReopenSettle);
    } catch (const Cancelled&) {
    }
}

Task<> unstage(Scheduler& scheduler, SimulatorDevice device) {
    if (!isDeviceID(device.id)) co_return;
    std::vector<std::string> command = simctl(device, "status_bar", {"clear"});
    co_await run(scheduler, ToolPaths::xcrun(), std::move(command), kQueryLimit);
}

}  // namespace ostrel::SimulatorApps
