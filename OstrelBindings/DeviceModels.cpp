#include "OstrelBindings/BuiltinFrame.h"
#include "OstrelBindings/InterfaceCall.h"
#include "ffi/DeviceModels.h"

namespace ostrel {

void registerBezel(const std::string& id, uint32_t width, uint32_t height,
                   std::span<const uint8_t> rgba, const std::vector<float>& hole, float corner) {
    detail::callEngineThrowing(
        [&] { ffi::register_bezel(id, width, height, rgba, hole, corner); });
}

bool bezelRegistered(const std::string& id) {
    return detail::callEngine([&] { return ffi::bezel_registered(id); });
}

void setDeviceModelFolder(const std::string& path) {
    detail::callEngine([&] { ffi::set_device_model_folder(path); });
}

}  // namespace ostrel
