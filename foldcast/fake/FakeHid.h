#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foldcast/HidPlatform.h"
#include "foldcast/fake/FakeLog.h"

namespace foldcast::fake {

// One event as it reached a service.
struct Dispatched {
    enum class Kind { touch, key, pose };
    Kind kind = Kind::touch;
    std::string service{};                   // queue label of the service
    std::string screen{};                    // touchscreens: their "displayUUID"
    HandEventArgs hand{};                    // touch: the hand event
    std::map<uint32_t, int64_t> integers{};  // touch: integer fields set on the hand
    std::vector<FingerEventArgs> fingers{};  // touch: events appended to the hand
    KeyboardEventArgs key{};
    VendorEventArgs vendor{};
    PoseMessage pose{};                      // pose: what the vendor event's bytes carry
    bool accepted = true;
};

// A recording HID event system. Every function and the service class are
// there and every service opens and accepts, unless told otherwise.
class FakeHid final : public HidPlatform {
public:
    explicit FakeHid(FakeLog& log) : log_(log) {}
    ~FakeHid() override;

    std::set<HidFunction> missing;
    bool serviceClass = true;
    // Whether the event system opens a service with these properties.
    std::function<bool(std::string_view queueLabel, const ServiceProperties&)> opens;
    // Whether a service accepts an event; the event is filled in but for `accepted`.
    std::function<bool(const Dispatched&)> accepts;
    bool serializeFails = false;

    const std::vector<Dispatched>& dispatched() const { return dispatched_; }
    // Services made, opened or not, with the properties their delegate holds.
    const std::vector<ServiceProperties>& made() const { return made_; }
    int liveEvents() const { return liveEvents_; }

    bool has(HidFunction function) const override { return !missing.contains(function); }
    bool hasServiceClass() const override { return serviceClass; }
    std::unique_ptr<VirtualService> makeService(std::string_view queueLabel,
                                                std::shared_ptr<RuviService> delegate) override;
    uint64_t now() override { return ++time_; }
    EventRef createHand(const HandEventArgs& args) override;
    EventRef createFinger(const FingerEventArgs& args) override;
    void setInteger(EventRef event, uint32_t field, int64_t value) override;
    void appendEvent(EventRef parent, EventRef child, uint32_t options) override;
    EventRef createKey(const KeyboardEventArgs& args) override;
    std::optional<std::vector<uint8_t>> serialize(const PoseMessage& message, uint32_t options) override;
    EventRef createVendorEvent(const VendorEventArgs& args) override;
    void release(EventRef event) override;

    bool dispatch(const std::string& label, const std::string& screen, EventRef event);

private:
    EventRef make(Dispatched d);

    FakeLog& log_;
    uint64_t time_ = 0;
    int liveEvents_ = 0;
    std::vector<Dispatched> dispatched_;
    std::vector<ServiceProperties> made_;
    std::map<std::vector<uint8_t>, PoseMessage> serialized_;
};

}  // namespace foldcast::fake
