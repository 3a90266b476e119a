#include <clocale>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "foldcast/Tool.h"
#include "foldcast/system/SimulatorAccessibility.h"
#include "foldcast/system/SimulatorHid.h"
#include "foldcast/system/SystemClock.h"

// The simulator pose tool.
int main(int argc, char** argv) {
    // Numbers on the wire are C text whatever the environment's locale (the
    // tool links none of the framework, so not through NumText).
    std::setlocale(LC_NUMERIC, "C");
    using namespace foldcast;
    system::SystemClock clock;
    system::SimulatorAccessibility accessibility;
    Backends backends{
        .loadHid = [] { return std::make_unique<system::SimulatorHid>(); },
        .accessibility = accessibility,
        .clock = clock,
        .debug = std::getenv("FOLDCAST_DEBUG") != nullptr,
    };
    ToolIo io{std::cin, std::cout, std::cerr};
    return toolMain(std::vector<std::string>(argv + 1, argv + argc), backends, io);
}
