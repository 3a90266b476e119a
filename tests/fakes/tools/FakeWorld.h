#pragma once
// The driver's side of the fake app world (foldcast/fake/FakeWorld.h), when
// FOLDCAST_FAKE_WORLD names one: "simctl launch" starts the app on its first
// screen and "simctl io UDID screenshot ... PATH" writes the current screen's
// picture to PATH.
#include <optional>
#include <string>
#include <vector>

namespace fakes {

// The exit status of a command the world answers; nothing for any other.
std::optional<int> worldCommand(const std::vector<std::string>& args);

}  // namespace fakes
