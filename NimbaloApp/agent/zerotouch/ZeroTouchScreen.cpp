// Reading the app's screen as a person would, and opening the app fresh.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NimbaloApp/agent/zerotouch/ZeroTouchTake.h"
#include "OstrelKit/simulator/SimulatorDevice.h"
#include "OstrelKit/simulator/TakePlanner.h"

namespace nimbalo {

using ostrel::SimulatorTree;
namespace TakePlanner = ostrel::TakePlanner;

namespace {

// The button that closes the App Store's sheet without buying or signing in.
std::optional<SimulatorTree::Element> screenDismissal(const SimulatorTree& sheet) {
    static constexpr std::array<std::string_view, 3> words = {"cancel", "not now", "close"};
    for (const auto& e : sheet.elements) {
        if (!e.isTappable()) continue;
        const std::string label = TakePlanner::detail::lowered(e.label.value_or(""));
        for (std::string_view w : words)
            if (label == w) return e;
    }
    return std::nullopt;
}

std::vector<std::string> screenLabels(const SimulatorTree& screen) {
    std::vector<std::string> out;
    for (const auto& e : screen.elements)
        if (e.label) out.push_back(*e.label);
    return out;
}

bool screenNamesPhone(const std::string& device) {
    return !ostrel::namesDuo(device) && TakePlanner::detail::contains(TakePlanner::detail::lowered(device), "iphone");
}

}  // namespace

ostrel::Task<SimulatorTree> ZeroTouchTake::read() {
    for (int count = 0;; ++count) {
        SimulatorTree screen = co_await tree();
        if (screen.app == state.bundleID) co_return screen;
        if (TakePlanner::storeSheet(screen)) {
            if (const auto dismissal = screenDismissal(screen)) {
                try {
                    co_await tap(*dismissal, false);
                } catch (const Refusal&) {
                    // The run stops either way; the sheet may stay up.
                }
            }
            say("stopped: the App Store's sign-in or purchase sheet opened");
            throw Refusal("PURCHASE_SHEET",
                          state.appName +
                              " opened the App Store's sign-in or purchase sheet, so Trevanta stopped "
                              "(it never buys or signs in). Start it past its paywall, or record it "
                              "yourself.");
        }
        const auto allow = TakePlanner::allowButton(screen);
        if (!allow) co_return screen;
        say(answered(*allow));
        co_await tap(*allow, false);
        co_await wait(1.0);
        if (count == 2) co_return co_await tree();
    }
}

ostrel::Task<SimulatorTree> ZeroTouchTake::settled() {
    SimulatorTree screen = co_await read();
    if (!TakePlanner::isLoading(screen)) co_return screen;
    for (double waited = 0;;) {
        co_await wait(0.6);
        screen = co_await read();
        if (!TakePlanner::isLoading(screen)) co_return screen;
        waited += 0.6;
        if (!(waited < 8)) co_return screen;
    }
}

ostrel::Task<SimulatorTree> ZeroTouchTake::frontPolls(SimulatorTree last) {
    for (double waited = 0;;) {
        co_await wait(0.5);
        last = co_await read();
        if (last.app == state.bundleID) co_return last;
        waited += 0.5;
        if (!(waited < 8)) co_return last;
    }
}

ostrel::Task<SimulatorTree> ZeroTouchTake::open() {
    if (state.kept) co_await ports_.tools.restore(token_, *state.kept, state.bundleID, state.device);
    const bool fresh = state.fresh;
    try {
        co_await ports_.tools.launch(state.bundleID, state.device, fresh);
    } catch (...) {
        rethrowAsFailed();
    }
    if (fresh) {
        state.fresh = false;
        say("started " + state.appName + " with its data wiped");
        co_await ports_.tools.stage(token_, state.device, state.bundleID, true, state.location);
    }
    co_await wait(1.5);
    SimulatorTree screen = co_await read();
    if (screen.app != state.bundleID) {
        screen = co_await frontPolls(screen);
        if (screen.app != state.bundleID) {
            say(state.appName + " didn't come to the front; opening it once more");
            try {
                co_await ports_.tools.launch(state.bundleID, state.device, false);
            } catch (const ostrel::SimulatorError&) {
                // The polls below tell whether it came up all the same.
            }
            screen = co_await frontPolls(screen);
        }
    }
    std::vector<std::string> previous = screenLabels(screen);
    for (double steady = 0;;) {
        co_await wait(0.6);
        screen = co_await read();
        std::vector<std::string> labels = screenLabels(screen);
        if (labels == previous) break;
        steady += 0.6;
        if (!(steady < 5)) break;
        previous = std::move(labels);
    }
    const std::string& device = state.device.name;
    if (screenNamesPhone(device) && TakePlanner::isSideways(screen)) {
        say("stopped: " + device + " is turned on its side");
        throw Refusal("TURNED", device + " is turned on its side, so " + state.appName +
                                    " is drawn sideways. Turn it upright in Simulator (Device > Rotate Left or Right) "
                                    "and try again.");
    }
    co_return screen;
}

}  // namespace nimbalo
