#pragma once

#include "foldcast/AxRuntime.h"

namespace foldcast::system {

inline constexpr const char* axRuntimePath = "/System/Library/PrivateFrameworks/AXRuntime.framework/AXRuntime";
inline constexpr const char* axElementClassName = "AXElement";
inline constexpr const char* axSettingsPath = "/usr/lib/libAccessibility.dylib";

// The simulator's accessibility runtime and settings library, looked up by
// path and name. Outside a simulator neither loads, so there is no report.
// Reading elements of a found runtime takes the Objective-C runtime, which
// this build doesn't bridge: it never finds a front app.
class SimulatorAccessibility final : public AxRuntime {
public:
    bool load() override;
    AxSettings settings() override;
    std::optional<AxApplication> frontApplication() override { return std::nullopt; }
};

}  // namespace foldcast::system
