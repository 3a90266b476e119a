#include "foldcast/fake/FakeAccessibility.h"

#include <cstdint>

namespace foldcast::fake {
namespace {

// Stand-in addresses, fixed so diagnostics read the same every run.
const void* address(uintptr_t value) { return reinterpret_cast<const void*>(value); }

}  // namespace

bool FakeAccessibility::load() {
    ++loads_;
    if (!runtime) return false;
    if (failingLoads > 0) {
        --failingLoads;
        return false;
    }
    return true;
}

AxSettings FakeAccessibility::settings() {
    AxSettings s;
    if (!settingsLibrary) return s;
    s.library = address(0xa000);
    s.setApplicationAddress = address(0xa010);
    s.setAutomationAddress = address(0xa020);
    if (enabled) s.applicationEnabled = [this] { return *enabled; };
    s.setApplicationEnabled = [this](int on) {
        log_.add("ax application " + std::to_string(on));
        enabled = on != 0;
    };
    s.setAutomationEnabled = [this](int on) { log_.add("ax automation " + std::to_string(on)); };
    return s;
}

}  // namespace foldcast::fake
