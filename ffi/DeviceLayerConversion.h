#pragma once
// Extra device layers and device markers as they enter the engine.
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "OstrelBindings/DeviceLayerConfig.h"
#include "engine/ExtraDeviceConfig.h"

namespace ffi {

// Finds the shared model for an id (the process-wide device_model).
using ModelLookup = std::function<std::shared_ptr<const engine::model::DeviceModel>(std::string_view id)>;

// One record per layer, in order, on the caller's thread: the crop made
// valid, quarter turns modulo 4, the model looked up unless the layer shows
// the screen only, the preset renumbered, the moves converted, an unusable
// face cam dropped and a non-finite ring width or motion start repaired.
// Throws Fault for an enum value that is not a case.
std::vector<engine::ExtraDeviceConfig> to_engine_layers(
    std::span<const ostrel::DeviceLayerConfig> layers, const ModelLookup& lookup);

}  // namespace ffi
