#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foldcast/Clock.h"
#include "foldcast/ServiceProperties.h"

namespace foldcast {

// The delegate of one virtual HID service. The event system calls it on the
// service's own queue; the main thread only waits on `opened`.
class RuviService {
public:
    explicit RuviService(ServiceProperties properties) : properties_(std::move(properties)) {}

    const ServiceProperties& properties() const { return properties_; }
    Signal& opened() { return opened_; }

    // The event system tells us it opened the device through this key.
    bool setProperty(std::string_view key);
    std::optional<PropertyValue> propertyForKey(std::string_view key) const;
    // Nothing is ever matched, no output event taken, no notification handled.
    static const void* copyEventMatching() { return nullptr; }
    static bool setOutputEvent() { return false; }
    static void notification(int64_t /*type*/) {}

private:
    const ServiceProperties properties_;  // never changes, so any queue may read it
    Signal opened_{0};
};

}  // namespace foldcast
