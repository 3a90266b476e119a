#pragma once
// NOT YET CONNECTED. The device-model module (models from frame pictures and
// from model files) is not in the tree yet. These two declarations are all
// the registry needs of it; define them over that module's DeviceModel::
// from_bezel and DeviceModel::load when it lands, then move them out of
// pending/. Until then nothing may call the process-wide registry.
#include <cstdint>
#include <filesystem>
#include <span>

#include "ffi/ModelRegistry.h"

namespace engine {
struct DeviceModel;
}

namespace ffi::pending {

// A flat model of a frame picture, or the module's refusal text.
ModelOutcome<engine::DeviceModel> model_from_bezel(uint32_t width, uint32_t height,
                                                   std::span<const uint8_t> rgba,
                                                   std::span<const float, 4> hole, float corner);

// A model read from a binary glTF file, or the loader's error text.
ModelOutcome<engine::DeviceModel> model_from_file(const std::filesystem::path& file);

}  // namespace ffi::pending
