#pragma once

#include <array>

#include "foldcast/HidPlatform.h"

namespace foldcast::system {

inline constexpr const char* hidFrameworkPath = "/System/Library/PrivateFrameworks/HID.framework/HID";
inline constexpr const char* ioKitPath = "/System/Library/Frameworks/IOKit.framework/IOKit";
inline constexpr const char* serviceClassName = "HIDVirtualEventService";

// The simulator's HID event system, looked up by path and name. Outside a
// simulator the frameworks and the class aren't there, every slot stays empty
// and start-up says the simulator can't be posed from here.
//
// Driving a found class takes the simulator's Objective-C and CoreFoundation
// runtimes, which this build doesn't bridge: nothing is ever made or sent.
class SimulatorHid final : public HidPlatform {
public:
    SimulatorHid();

    bool has(HidFunction function) const override;
    bool hasServiceClass() const override { return serviceClass_ != nullptr; }

    std::unique_ptr<VirtualService> makeService(std::string_view, std::shared_ptr<RuviService>) override {
        return nullptr;
    }
    uint64_t now() override;
    EventRef createHand(const HandEventArgs&) override { return nullptr; }
    EventRef createFinger(const FingerEventArgs&) override { return nullptr; }
    void setInteger(EventRef, uint32_t, int64_t) override {}
    void appendEvent(EventRef, EventRef, uint32_t) override {}
    EventRef createKey(const KeyboardEventArgs&) override { return nullptr; }
    std::optional<std::vector<uint8_t>> serialize(const PoseMessage&, uint32_t) override { return std::nullopt; }
    EventRef createVendorEvent(const VendorEventArgs&) override { return nullptr; }
    void release(EventRef) override {}

private:
    std::array<void*, 7> functions_{};
    void* serviceClass_ = nullptr;
};

}  // namespace foldcast::system
