#include "foldcast/Hid.h"

namespace foldcast {
namespace {

constexpr uint32_t transducerHand = 3;
constexpr uint32_t maskRangeAndTouch = 3;
constexpr uint32_t maskPosition = 4;
constexpr uint32_t displayIntegratedField = 0xB0019;
constexpr uint32_t vendorPage = 0xFF61;
constexpr uint32_t vendorUsage = 0x5B;
constexpr uint32_t binaryForm = 1;

}  // namespace

bool Hid::canPose() const {
    return platform_.has(HidFunction::createEvent) && platform_.has(HidFunction::serialize) &&
           platform_.hasServiceClass();
}

bool Hid::canTouch() const {
    return platform_.has(HidFunction::createHand) && platform_.has(HidFunction::createFinger) &&
           platform_.has(HidFunction::appendEvent) && platform_.has(HidFunction::setInteger);
}

std::unique_ptr<VirtualService> Hid::openService(ServiceProperties properties, std::string_view queueLabel) {
    auto delegate = std::make_shared<RuviService>(std::move(properties));
    delegates_.push_back(delegate);
    auto service = platform_.makeService(queueLabel, delegate);
    if (!service) return nullptr;
    if (!clock_.wait(delegate->opened(), serviceOpenLimit)) return nullptr;
    return service;
}

bool Hid::openPoseService() {
    service_ = openService(poseProperties(), poseQueueLabel);
    return service_ != nullptr;
}

VirtualService* Hid::touchscreen(const std::string& screen) {
    if (!canTouch()) return nullptr;
    if (const auto it = touchscreens_.find(screen); it != touchscreens_.end()) return it->second.get();
    auto service = openService(touchscreenProperties(screen), touchQueueLabel);
    VirtualService* opened = service.get();
    if (service) touchscreens_.emplace(screen, std::move(service));
    clock_.sleep(serviceSettle);
    return opened;
}

bool Hid::finger(VirtualService& touchscreen, Phase phase, double x, double y) {
    const bool contact = phase != Phase::lift;
    const uint32_t mask = phase == Phase::move ? maskPosition : maskRangeAndTouch;
    const uint64_t time = platform_.now();
    Event hand(platform_, platform_.createHand({.time = time, .transducer = transducerHand,
                                                .eventMask = mask, .x = x, .y = y,
                                                .range = contact, .touch = contact}));
    if (!hand) return false;
    platform_.setInteger(hand.get(), displayIntegratedField, 1);
    Event finger(platform_, platform_.createFinger({.time = time, .index = 1, .identity = 2,
                                                    .eventMask = mask, .x = x, .y = y,
                                                    .tipPressure = contact ? 1.0 : 0.0,
                                                    .range = contact, .touch = contact}));
    if (!finger) return false;
    platform_.appendEvent(hand.get(), finger.get(), 0);
    return touchscreen.dispatchEvent(hand.get());
}

bool Hid::draw(VirtualService& touchscreen, bool flick, double x1, double y1, double x2, double y2,
               double seconds) {
    if (!finger(touchscreen, Phase::down, x1, y1)) return false;
    int steps = static_cast<int>(60.0 * seconds);
    if (steps < 1) steps = 1;
    const Micros pause{static_cast<long long>(seconds / steps * 1'000'000.0)};
    const bool moves = x1 != x2 || y1 != y2;
    for (int k = 1; k <= steps; ++k) {
        clock_.sleep(pause);
        if (!moves) continue;
        const double t = static_cast<double>(k) / steps;
        const double e = flick ? t * t : t * t * (3.0 - 2.0 * t);
        finger(touchscreen, Phase::move, x1 + (x2 - x1) * e, y1 + (y2 - y1) * e);
    }
    return finger(touchscreen, Phase::lift, x2, y2);
}

bool Hid::key(uint32_t usage, bool down) {
    if (!platform_.has(HidFunction::createKey)) return false;
    if (!keyboard_) {
        keyboard_ = openService(keyboardProperties(), keysQueueLabel);
        clock_.sleep(serviceSettle);
        if (!keyboard_) return false;
    }
    Event event(platform_, platform_.createKey({.time = platform_.now(), .usagePage = keyboardUsagePage,
                                                .usage = usage, .down = down}));
    if (!event) return false;
    return keyboard_->dispatchEvent(event.get());
}

bool Hid::pressKey(uint32_t usage) {
    const bool pressed = key(usage, true);
    clock_.sleep(keyHold);
    key(usage, false);
    return pressed;
}

bool Hid::typeKeys(const std::vector<KeyStroke>& keys, Micros interval) {
    for (const KeyStroke& k : keys) {
        if (k.shift) {
            key(leftShiftUsage, true);
            clock_.sleep(shiftSettle);
        }
        const bool pressed = key(k.usage, true);
        clock_.sleep(keyHold);
        key(k.usage, false);
        if (k.shift) {
            clock_.sleep(shiftSettle);
            key(leftShiftUsage, false);
        }
        if (!pressed) return false;
        clock_.sleep(interval);
    }
    return true;
}

bool Hid::post(std::string source, std::string type, std::variant<double, std::string> value) {
    if (!service_) return false;
    const PoseMessage message{.source = std::move(source), .type = std::move(type), .value = std::move(value)};
    auto bytes = platform_.serialize(message, binaryForm);
    if (!bytes) return false;
    Event event(platform_, platform_.createVendorEvent({.time = platform_.now(), .usagePage = vendorPage,
                                                        .usage = vendorUsage, .data = std::move(*bytes)}));
    if (!event) return false;
    return service_->dispatchEvent(event.get());
}

}  // namespace foldcast
