#include "foldcast/system/SimulatorAccessibility.h"

#include "foldcast/system/DynamicLibrary.h"

namespace foldcast::system {

bool SimulatorAccessibility::load() {
    return openLibrary(axRuntimePath) != nullptr && findClass(axElementClassName) != nullptr;
}

AxSettings SimulatorAccessibility::settings() {
    using Enabled = unsigned char (*)();
    using Switch = void (*)(unsigned char);
    AxSettings s;
    void* library = openLibrary(axSettingsPath);
    s.library = library;
    auto enabled = reinterpret_cast<Enabled>(findSymbol(library, "_AXSApplicationAccessibilityEnabled"));
    auto setApp = reinterpret_cast<Switch>(findSymbol(library, "_AXSApplicationAccessibilitySetEnabled"));
    auto setAutomation = reinterpret_cast<Switch>(findSymbol(library, "_AXSAutomationSetEnabled"));
    s.setApplicationAddress = reinterpret_cast<const void*>(setApp);
    s.setAutomationAddress = reinterpret_cast<const void*>(setAutomation);
    if (enabled) s.applicationEnabled = [enabled] { return enabled() != 0; };
    if (setApp) s.setApplicationEnabled = [setApp](int on) { setApp(static_cast<unsigned char>(on)); };
    if (setAutomation) s.setAutomationEnabled = [setAutomation](int on) { setAutomation(static_cast<unsigned char>(on)); };
    return s;
}

}  // namespace foldcast::system
