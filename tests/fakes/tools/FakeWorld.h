#pragma once
// The driver's side of the fake app world that foldcast_fake plays
// (foldcast/fake/FakeWorld.h), when FOLDCAST_FAKE_WORLD names one:
// "simctl launch" starts the app on the world's "first" screen, and
// "simctl io UDID screenshot ... PATH" writes the current screen's picture to
// PATH: "picture" [w, h] pixels (60 x 130 without it) of its "color"
// [r, g, b] (light grey without it), black before the app is launched.
#include <optional>
#include <string>
#include <vector>

namespace fakes {

// The exit status of a command the world answers; nothing for any other.
std::optional<int> worldCommand(const std::vector<std::string>& args);

}  // namespace fakes
