#pragma once
// A scripted app for tests that drive a simulator end to end: screens (each
// a tree as FOLDCAST_FAKE_TREE gives one), taps that lead between them and
// screens that show loading for their first reads. The current screen is
// kept in a state file beside the world, "<world>.state", as
// {"screen": name, "reads": reads since it came}, under flock: the fake
// pose tool reads trees and taps here, the fake driver launches the app and
// takes screenshots (tests/fakes/tools/FakeWorld.h).
//
// The world's JSON:
//   {"first": "welcome",
//    "screens": {"welcome": {"app": "com.example", "frame": [0, 0, 390, 844],
//                            "elements": [{"label": "Next", "traits": 1,
//                                          "frame": [..], "to": "home"}],
//                            "loading": 2, "color": [r, g, b], "picture": [w, h]}}}
// "to" names the screen a tap inside the element leads to; "loading" is how
// many reads after arriving show only "Loading…"; "color" and "picture" make
// the screenshot. A system alert or the store's sheet is a screen of
// another "app" whose buttons lead back. Before the app is launched there is
// no front app.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foldcast/AxRuntime.h"

namespace foldcast::fake {

// The front app of a FOLDCAST_FAKE_TREE object; throws on a frame that isn't four numbers.
AxApplication appFrom(const nlohmann::json& tree);

class FakeWorld {
public:
    // Throws when the file can't be read as a world.
    explicit FakeWorld(const std::string& path);

    // The current screen as the accessibility runtime shows it, counting the read.
    std::optional<AxApplication> front();
    // A finger lifted at (x, y), fractions of the screen.
    void lifted(double x, double y);

private:
    nlohmann::json world_;
    std::string statePath_;
};

}  // namespace foldcast::fake
