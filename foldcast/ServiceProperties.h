#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foldcast {

struct UsagePair {
    uint32_t page = 0;
    uint32_t usage = 0;
    bool operator==(const UsagePair&) const = default;
};

// One HID property value. The pose service's numbers are unsigned 32-bit,
// every other service's are signed 32-bit.
using PropertyValue = std::variant<bool, int32_t, uint32_t, std::string, std::vector<UsagePair>>;

using ServiceProperties = std::map<std::string, PropertyValue, std::less<>>;

inline constexpr std::string_view poseQueueLabel = "app.kestrune.foldcast";
inline constexpr std::string_view touchQueueLabel = "app.kestrune.foldcast.touch";
inline constexpr std::string_view keysQueueLabel = "app.kestrune.foldcast.keys";

ServiceProperties poseProperties();
ServiceProperties touchscreenProperties(std::string_view screen);
ServiceProperties keyboardProperties();

std::optional<PropertyValue> property(const ServiceProperties& properties, std::string_view key);

}  // namespace foldcast
