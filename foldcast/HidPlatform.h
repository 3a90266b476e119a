#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foldcast/RuviService.h"

namespace foldcast {

// The platform functions the tool looks up; each may be missing.
enum class HidFunction {
    createEvent,   // vendor-defined event
    serialize,     // property-list serialisation
    createHand,    // digitizer (hand) event
    createFinger,  // digitizer finger event
    appendEvent,
    setInteger,
    createKey,     // keyboard event
};

inline constexpr const char* hidFunctionName(HidFunction f) {
    switch (f) {
        case HidFunction::createEvent: return "IOHIDEventCreateVendorDefinedEvent";
        case HidFunction::serialize: return "IOCFSerialize";
        case HidFunction::createHand: return "IOHIDEventCreateDigitizerEvent";
        case HidFunction::createFinger: return "IOHIDEventCreateDigitizerFingerEvent";
        case HidFunction::appendEvent: return "IOHIDEventAppendEvent";
        case HidFunction::setInteger: return "IOHIDEventSetIntegerValue";
        case HidFunction::createKey: return "IOHIDEventCreateKeyboardEvent";
    }
    return "";
}

// An event made by the platform; opaque to the tool.
using EventRef = void*;

struct HandEventArgs {
    uint64_t time = 0;
    uint32_t transducer = 0;
    uint32_t index = 0;
    uint32_t identity = 0;
    uint32_t eventMask = 0;
    uint32_t buttonMask = 0;
    double x = 0, y = 0, z = 0;
    double tipPressure = 0;
    double barrelPressure = 0;
    bool range = false;
    bool touch = false;
    uint32_t options = 0;
    bool operator==(const HandEventArgs&) const = default;
};

struct FingerEventArgs {
    uint64_t time = 0;
    uint32_t index = 0;
    uint32_t identity = 0;
    uint32_t eventMask = 0;
    double x = 0, y = 0, z = 0;
    double tipPressure = 0;
    double twist = 0;
    bool range = false;
    bool touch = false;
    uint32_t options = 0;
    bool operator==(const FingerEventArgs&) const = default;
};

struct KeyboardEventArgs {
    uint64_t time = 0;
    uint32_t usagePage = 0;
    uint32_t usage = 0;
    bool down = false;
    uint32_t flags = 0;
    bool operator==(const KeyboardEventArgs&) const = default;
};

// The dictionary a pose event carries.
struct PoseMessage {
    std::string source;
    std::string type;
    std::variant<double, std::string> value;
    std::string provider = "com.apple.Virtualization.VirtualMachines";
    bool operator==(const PoseMessage&) const = default;
};

struct VendorEventArgs {
    uint64_t time = 0;
    uint32_t usagePage = 0;
    uint32_t usage = 0;
    uint32_t version = 0;
    std::vector<uint8_t> data;
    uint32_t options = 0;
    bool operator==(const VendorEventArgs&) const = default;
};

// One activated virtual HID service of the platform's service class.
class VirtualService {
public:
    virtual ~VirtualService() = default;
    // Answers whether the event system accepted the event.
    virtual bool dispatchEvent(EventRef event) = 0;
};

// The simulator's HID event system as the tool sees it: the functions and the
// virtual-service class it found at run time. The simulator's own one is
// resolved by path and name; tests put a recording fake in its place.
class HidPlatform {
public:
    virtual ~HidPlatform() = default;

    virtual bool has(HidFunction function) const = 0;
    virtual bool hasServiceClass() const = 0;

    // Makes a service of the virtual-service class on a new serial queue with
    // that label and the delegate, and activates it. The delegate signals
    // when the event system opened it.
    virtual std::unique_ptr<VirtualService> makeService(std::string_view queueLabel,
                                                        std::shared_ptr<RuviService> delegate) = 0;

    // The host's absolute time, which stamps every event.
    virtual uint64_t now() = 0;

    // Each call is made only when its function was found. A null answer
    // means the platform couldn't build the event.
    virtual EventRef createHand(const HandEventArgs& args) = 0;
    virtual EventRef createFinger(const FingerEventArgs& args) = 0;
    virtual void setInteger(EventRef event, uint32_t field, int64_t value) = 0;
    virtual void appendEvent(EventRef parent, EventRef child, uint32_t options) = 0;
    virtual EventRef createKey(const KeyboardEventArgs& args) = 0;
    // Binary property-list form of the message (options 1); nothing on failure.
    virtual std::optional<std::vector<uint8_t>> serialize(const PoseMessage& message, uint32_t options) = 0;
    virtual EventRef createVendorEvent(const VendorEventArgs& args) = 0;
    virtual void release(EventRef event) = 0;
};

// Owns one platform event and releases it when done.
class Event {
public:
    Event(HidPlatform& platform, EventRef ref) : platform_(&platform), ref_(ref) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (ref_) platform_->release(ref_);
    }
    EventRef get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }

private:
    HidPlatform* platform_;
    EventRef ref_;
};

}  // namespace foldcast
