#pragma once
// The process-wide device models: lookups by id and the three free functions
// that feed and read the store.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace engine::model {
struct DeviceModel;
}

namespace ffi {

std::shared_ptr<const engine::model::DeviceModel> device_model(std::string_view id);

void register_bezel(std::string_view id, uint32_t width, uint32_t height,
                    std::span<const uint8_t> rgba, std::span<const float> hole, float corner);
bool bezel_registered(std::string_view id);
void set_device_model_folder(std::string_view path);

}  // namespace ffi
