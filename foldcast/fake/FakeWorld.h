#pragma once
// A scripted app for tests that drive a simulator end to end: screens (each
// a tree as FOLDCAST_FAKE_TREE gives one), taps that lead between them and
// screens that show loading for their first reads. The current screen is
// kept in a state file beside the world, "<world>.state", under flock, so the
// fake pose tool (trees, taps) and the fake driver (launch, screenshots)
// share it.
//
// The world's JSON:
//   {"first": "welcome",
//    "screens": {"welcome": {"app": "com.example", "frame": [0, 0, 390, 844],
//                            "elements": [{"label": "Next", "traits": 1,
//                                          "frame": [..], "to": "home"}],
//                            "loading": 2, "color": [r, g, b], "picture": [w, h]}}}
// "to" names the screen a tap inside the element leads to; "loading" is how
// many reads after arriving show only "Loading…"; "color" and "picture" make
// the screenshot (one colour, 60 x 130 light grey without them). A system
// alert or the store's sheet is a screen of another "app" whose buttons
// lead back. Before the app is launched there is no front app.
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

    // The app starts afresh on the first screen.
    void launch();
    // The current screen as the accessibility runtime shows it, counting the read.
    std::optional<AxApplication> front();
    // A finger lifted at (x, y), fractions of the screen.
    void lifted(double x, double y);
    // The current screen's screenshot as PNG; a black one before launch.
    std::string picture();
    std::optional<std::string> current();

private:
    nlohmann::json world_;
    std::string statePath_;
};

// A PNG of one colour (uncompressed: the fakes link no image library).
std::string plainPng(int width, int height, int red, int green, int blue);

}  // namespace foldcast::fake
