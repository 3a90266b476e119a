// Which booted simulator a "source" means, and a screen's tree as agents read it.
#include <gtest/gtest.h>

#include "NimbaloApp/agent/SimulatorSources.h"
#include "NimbaloApp/editing/agent/Refusal.h"

namespace simulator_sources_test {

using nlohmann::json;
using ostrel::SimulatorDevice;

// The chosen simulator's id, or the refusal as "CODE message".
std::string choice(const std::vector<SimulatorDevice>& booted, std::optional<std::string> source) {
    try {
        return nimbalo::SimulatorSources::chosen(booted, source).id;
    } catch (const nimbalo::Refusal& r) {
        return r.code() + " " + r.message();
    }
}

TEST(SimulatorSources, ChoosesTheSimulatorASourceNames) {
    const SimulatorDevice a{"AAAA-1", "iPhone 15"};
    const SimulatorDevice b{"BBBB-2", "AAAA-1"};  // named like the other's id
    const SimulatorDevice c{"CCCC-3", "iPhone 15"};
    struct Case {
        std::vector<SimulatorDevice> booted;
        std::optional<std::string> source;
        std::string chosen;
    };
    const Case cases[] = {
        {{}, "x", "NO_SIMULATOR No Simulator is running: start one in Xcode or the Simulator app."},
        {{a}, std::nullopt, "AAAA-1"},
        {{a}, "", "AAAA-1"},
        {{a}, "iPad", "NO_SUCH_SOURCE No running Simulator is \u201CiPad\u201D. Running: iPhone 15."},
        {{b, a}, "simulator:aaaa-1", "AAAA-1"},
        {{b, a}, "AAAA-1", "AAAA-1"},
        {{b, a}, "Simulator:BBBB-2",
         "NO_SUCH_SOURCE No running Simulator is \u201CSimulator:BBBB-2\u201D. Running: AAAA-1, iPhone 15."},
        {{a, c}, "IPHONE 15", "AAAA-1"},
        {{a, b}, std::nullopt, "AMBIGUOUS_SOURCE 2 Simulators are running: name one as source (iPhone 15, AAAA-1)."},
    };
    for (const auto& c : cases) EXPECT_EQ(choice(c.booted, c.source), c.chosen) << c.source.value_or("(none)");
}

TEST(SimulatorSources, ListsTheTreeToTheThousandth) {
    ostrel::SimulatorTree tree;
    ostrel::SimulatorTree::Element button;
    button.label = "";
    button.traits = 1 | 8 | 256;
    button.frame = {0.02345, 0.6167, 0.2, 0.1};
    ostrel::SimulatorTree::Element text;
    text.value = "42";
    text.id = "total";
    text.traits = 64;
    text.frame = {0.5, 0.5, -0.2, -0.1};  // a negative size is listed from its smaller edges
    tree.elements = {button, text};
    EXPECT_EQ(nimbalo::SimulatorSources::listed(tree),
              (json{{{"role", "button"},
                     {"center", {0.123, 0.667}},
                     {"frame", {0.023, 0.617, 0.2, 0.1}},
                     {"label", ""},
                     {"selected", true},
                     {"disabled", true}},
                    {{"role", "text"},
                     {"center", {0.4, 0.45}},
                     {"frame", {0.3, 0.4, 0.2, 0.1}},
                     {"value", "42"},
                     {"id", "total"}}}));
    EXPECT_EQ(nimbalo::SimulatorSources::listed({}), json::array());
}

}  // namespace simulator_sources_test
