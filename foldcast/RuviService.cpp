#include "foldcast/RuviService.h"

namespace foldcast {

bool RuviService::setProperty(std::string_view key) {
    if (key == "DeviceOpenedByEventSystem") opened_.release();
    return true;
}

std::optional<PropertyValue> RuviService::propertyForKey(std::string_view key) const {
    return property(properties_, key);
}

}  // namespace foldcast
