#include "foldcast/system/SimulatorHid.h"

#include <chrono>

#include "foldcast/system/DynamicLibrary.h"

namespace foldcast::system {

SimulatorHid::SimulatorHid() {
    openLibrary(hidFrameworkPath);
    void* ioKit = openLibrary(ioKitPath);
    for (size_t i = 0; i < functions_.size(); ++i) {
        functions_[i] = findSymbol(ioKit, hidFunctionName(static_cast<HidFunction>(i)));
    }
    serviceClass_ = findClass(serviceClassName);
}

bool SimulatorHid::has(HidFunction function) const {
    return functions_[static_cast<size_t>(function)] != nullptr;
}

uint64_t SimulatorHid::now() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace foldcast::system
