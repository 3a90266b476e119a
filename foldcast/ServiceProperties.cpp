#include "foldcast/ServiceProperties.h"

namespace foldcast {
namespace {

constexpr uint32_t servicesVendorPage = 0xFF61;
constexpr uint32_t servicesVendorUsage = 0x5B;

ServiceProperties signedService(int32_t page, int32_t usage, const char* product) {
    return {
        {"PrimaryUsagePage", page},
        {"PrimaryUsage", usage},
        {"DeviceUsagePairs", std::vector<UsagePair>{{uint32_t(page), uint32_t(usage)}}},
        {"Transport", std::string("Virtual")},
        {"Product", std::string(product)},
        {"Built-In", true},
    };
}

}  // namespace

ServiceProperties poseProperties() {
    return {
        {"PrimaryUsagePage", servicesVendorPage},
        {"PrimaryUsage", servicesVendorUsage},
        {"DeviceUsagePairs", std::vector<UsagePair>{{servicesVendorPage, servicesVendorUsage}}},
        {"Transport", std::string("Virtual")},
        {"Product", std::string("Kestrune pose")},
    };
}

ServiceProperties touchscreenProperties(std::string_view screen) {
    ServiceProperties p = signedService(13, 4, "Kestrune touch");
    p.emplace("DisplayIntegrated", true);
    p.emplace("displayUUID", std::string(screen));
    return p;
}

ServiceProperties keyboardProperties() { return signedService(1, 6, "Kestrune keys"); }

std::optional<PropertyValue> property(const ServiceProperties& properties, std::string_view key) {
    const auto it = properties.find(key);
    if (it == properties.end()) return std::nullopt;
    return it->second;
}

}  // namespace foldcast
