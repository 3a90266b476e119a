#include "foldcast/fake/FakeHid.h"

namespace foldcast::fake {
namespace {

class FakeService final : public VirtualService {
public:
    FakeService(FakeHid& hid, std::string label, std::string screen)
        : hid_(hid), label_(std::move(label)), screen_(std::move(screen)) {}
    bool dispatchEvent(EventRef event) override { return hid_.dispatch(label_, screen_, event); }

private:
    FakeHid& hid_;
    std::string label_;
    std::string screen_;
};

std::string phaseWord(const Dispatched& d) {
    if (d.hand.eventMask == 4) return "move";
    return d.hand.touch ? "down" : "lift";
}

std::string poseValue(const PoseMessage& m) {
    if (const auto* number = std::get_if<double>(&m.value)) return numberText(*number);
    return std::get<std::string>(m.value);
}

std::string logLine(const Dispatched& d) {
    switch (d.kind) {
        case Dispatched::Kind::touch:
            return phaseWord(d) + " " + d.screen + " " + numberText(d.hand.x) + " " + numberText(d.hand.y);
        case Dispatched::Kind::key:
            return "key " + std::to_string(d.key.usage) + (d.key.down ? " down" : " up");
        case Dispatched::Kind::pose:
            return "pose " + d.pose.source + " " + d.pose.type + " " + poseValue(d.pose);
    }
    return "";
}

}  // namespace

FakeHid::~FakeHid() = default;

std::unique_ptr<VirtualService> FakeHid::makeService(std::string_view queueLabel,
                                                     std::shared_ptr<RuviService> delegate) {
    std::string screen;
    if (const auto uuid = delegate->propertyForKey("displayUUID")) screen = std::get<std::string>(*uuid);
    log_.add("open " + std::string(queueLabel) + (screen.empty() ? "" : " " + screen));
    made_.push_back(delegate->properties());
    if (!opens || opens(queueLabel, delegate->properties())) delegate->setProperty("DeviceOpenedByEventSystem");
    return std::make_unique<FakeService>(*this, std::string(queueLabel), screen);
}

EventRef FakeHid::make(Dispatched d) {
    ++liveEvents_;
    return new Dispatched(std::move(d));
}

EventRef FakeHid::createHand(const HandEventArgs& args) {
    return make({.kind = Dispatched::Kind::touch, .hand = args});
}

EventRef FakeHid::createFinger(const FingerEventArgs& args) {
    Dispatched d{.kind = Dispatched::Kind::touch};
    d.fingers.push_back(args);
    return make(std::move(d));
}

void FakeHid::setInteger(EventRef event, uint32_t field, int64_t value) {
    static_cast<Dispatched*>(event)->integers[field] = value;
}

void FakeHid::appendEvent(EventRef parent, EventRef child, uint32_t) {
    auto& to = static_cast<Dispatched*>(parent)->fingers;
    const auto& from = static_cast<Dispatched*>(child)->fingers;
    to.insert(to.end(), from.begin(), from.end());
}

EventRef FakeHid::createKey(const KeyboardEventArgs& args) {
    return make({.kind = Dispatched::Kind::key, .key = args});
}

std::optional<std::vector<uint8_t>> FakeHid::serialize(const PoseMessage& message, uint32_t options) {
    if (serializeFails || options != 1) return std::nullopt;
    // Any unique bytes will do: the fake reads the message back by them.
    const std::string text = message.provider + '\n' + message.source + '\n' + message.type + '\n' +
                             poseValue(message) + (std::holds_alternative<double>(message.value) ? "\nd" : "\ns");
    std::vector<uint8_t> bytes(text.begin(), text.end());
    serialized_[bytes] = message;
    return bytes;
}

EventRef FakeHid::createVendorEvent(const VendorEventArgs& args) {
    Dispatched d{.kind = Dispatched::Kind::pose, .vendor = args};
    if (const auto it = serialized_.find(args.data); it != serialized_.end()) d.pose = it->second;
    return make(std::move(d));
}

void FakeHid::release(EventRef event) {
    --liveEvents_;
    delete static_cast<Dispatched*>(event);
}

bool FakeHid::dispatch(const std::string& label, const std::string& screen, EventRef event) {
    Dispatched d = *static_cast<Dispatched*>(event);
    d.service = label;
    d.screen = screen;
    d.accepted = !accepts || accepts(d);
    log_.add(logLine(d) + (d.accepted ? "" : " refused"));
    dispatched_.push_back(std::move(d));
    return dispatched_.back().accepted;
}

}  // namespace foldcast::fake
