#include "FakeWorld.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>

#include "foldcast/fake/FakeWorld.h"

namespace fakes {

std::optional<int> worldCommand(const std::vector<std::string>& args) {
    const char* path = std::getenv("FOLDCAST_FAKE_WORLD");
    if (!path || args.size() < 3 || args[0] != "simctl") return std::nullopt;
    const bool launch = args[1] == "launch";
    const bool screenshot = args.size() >= 5 && args[1] == "io" && args[3] == "screenshot";
    if (!launch && !screenshot) return std::nullopt;
    try {
        foldcast::fake::FakeWorld world(path);
        if (launch) {
            world.launch();
        } else {
            std::ofstream(args.back(), std::ios::binary) << world.picture();
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kestrune-fake-tools: the world in " << path << ": " << e.what() << "\n";
        return 1;
    }
}

}  // namespace fakes
