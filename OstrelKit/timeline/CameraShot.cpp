#include "OstrelKit/timeline/CameraShot.h"

#include <cmath>

#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

namespace {

struct EasingInfo {
    std::string_view title;
    std::optional<std::array<float, 4>> bezier;
    CameraEase engine;
};

const EasingInfo& info(CameraEasing e) {
    static const EasingInfo table[] = {
        {"Linear", std::array<float, 4>{0, 0, 1, 1}, CameraEase::linear},
        {"Ease", std::array<float, 4>{0.25f, 0.1f, 0.25f, 1}, CameraEase::ease},
        {"Ease In", std::array<float, 4>{0.42f, 0, 1, 1}, CameraEase::easeIn},
        {"Ease Out", std::array<float, 4>{0, 0, 0.58f, 1}, CameraEase::easeOut},
        {"Ease In-Out", std::array<float, 4>{0.42f, 0, 0.58f, 1}, CameraEase::easeInOut},
        {"Smooth", std::nullopt, CameraEase::smooth},
        {"Spring", std::nullopt, CameraEase::spring},
        {"Custom", std::nullopt, CameraEase::custom},
    };
    return table[size_t(e)];
}

constexpr CameraChannel kChannels[] = {CameraChannel::yaw,  CameraChannel::pitch, CameraChannel::roll,
                                       CameraChannel::zoom, CameraChannel::panX,  CameraChannel::panY,
                                       CameraChannel::lens, CameraChannel::focus, CameraChannel::blur};

}  // namespace

std::string_view title(CameraEasing e) { return info(e).title; }
std::optional<std::array<float, 4>> bezier(CameraEasing e) { return info(e).bezier; }
CameraEase engineEase(CameraEasing e) { return info(e).engine; }

namespace CameraChannels {

std::span<const CameraChannel> allCases() { return kChannels; }
std::span<const CameraChannel> device() { return std::span(kChannels).first(7); }

std::optional<CameraChannel> fromRawValue(int64_t raw) {
    if (raw < 0 || raw > 8) return std::nullopt;
    return CameraChannel(raw);
}

float rest(CameraChannel c) {
    switch (c) {
        case CameraChannel::zoom: return 1;
        case CameraChannel::lens: return 50;
        default: return 0;
    }
}

float& field(CameraKeyframe& k, CameraChannel c) {
    switch (c) {
        case CameraChannel::yaw: return k.yaw;
        case CameraChannel::pitch: return k.pitch;
        case CameraChannel::roll: return k.roll;
        case CameraChannel::zoom: return k.zoom;
        case CameraChannel::panX: return k.panX;
        case CameraChannel::panY: return k.panY;
        case CameraChannel::lens: return k.lens;
        case CameraChannel::focus: return k.focus;
        case CameraChannel::blur: break;
    }
    return k.blur;
}

float field(const CameraKeyframe& k, CameraChannel c) { return field(const_cast<CameraKeyframe&>(k), c); }

}  // namespace CameraChannels

CameraKeyframe CameraKeyframe::make(double at) {
    CameraKeyframe k;
    k.at = at;
    return k;
}

bool CameraKeyframe::sameRuvi(const CameraKeyframe& o) const {
    const auto near = [](float a, float b, float tolerance) { return std::abs(a - b) < tolerance; };
    return near(yaw, o.yaw, 0.01f) && near(pitch, o.pitch, 0.01f) && near(roll, o.roll, 0.01f) &&
           near(zoom, o.zoom, 0.001f) && near(panX, o.panX, 0.001f) && near(panY, o.panY, 0.001f) &&
           near(lens, o.lens, 0.01f) && near(focus, o.focus, 0.001f) && near(blur, o.blur, 0.001f);
}

bool CameraShot::hasLeadIn() const {
    return start < 0.001 && keys.size() >= 2 && keys[0].at < 0.001 && keys[1].at > 0.001 && keys[0].sameRuvi(keys[1]);
}

CameraShot CameraShot::straightened() const {
    CameraShot s = *this;
    for (CameraKeyframe& k : s.keys) k.yaw = k.pitch = k.roll = 0;
    return s;
}

CameraShot CameraShot::make(CameraMoveKind kind, double start, double duration) {
    CameraShot s;
    s.kind = kind;
    s.start = start;
    s.duration = duration;
    if (kind == CameraMoveKind::keyframes) {
        CameraKeyframe turn = CameraKeyframe::make(1);
        turn.yaw = 18;
        turn.zoom = 1.3f;
        s.keys = {CameraKeyframe::make(0), turn};
    }
    return s;
}

// Stored by its integer raw value.
void fromJson(const json::Value& v, CameraChannel& out) {
    out = json::intEnum<CameraChannel>(v, "CameraChannel", [](int64_t raw) { return CameraChannels::fromRawValue(raw); });
}

json::Value toJson(CameraChannel c) { return json::Value(int64_t(c)); }

void fromJson(const json::Value& v, CameraKeyframe& out) {
    json::expectObject(v);
    CameraKeyframe k;
    json::opt(v, "id", k.id);
    k.at = json::req<double>(v, "at");
    json::opt(v, "yaw", k.yaw);
    json::opt(v, "pitch", k.pitch);
    json::opt(v, "roll", k.roll);
    json::opt(v, "zoom", k.zoom);
    json::opt(v, "panX", k.panX);
    json::opt(v, "panY", k.panY);
    json::opt(v, "lens", k.lens);
    json::opt(v, "focus", k.focus);
    json::opt(v, "blur", k.blur);
    json::opt(v, "easing", k.easing);
    json::opt(v, "curve", k.curve);
    json::opt(v, "keyed", k.keyed);
    out = std::move(k);
}

void fromJson(const json::Value& v, CameraShot& out) {
    json::expectObject(v);
    CameraShot s;
    json::opt(v, "id", s.id);
    s.kind = json::req<CameraMoveKind>(v, "kind");
    json::opt(v, "target", s.target);
    s.deviceTrack = json::maybe<Uuid>(v, "deviceTrack");
    s.start = json::req<double>(v, "start");
    json::opt(v, "duration", s.duration);
    json::opt(v, "amount", s.amount);
    json::opt(v, "rect", s.rect);
    json::opt(v, "keys", s.keys);
    json::opt(v, "hold", s.hold);
    json::opt(v, "blend", s.blend);
    s.blendOut = json::maybe<double>(v, "blendOut");
    out = std::move(s);
}

json::Value toJson(const CameraKeyframe& k) {
    json::Value o = json::Value::object();
    json::put(o, "id", k.id);
    json::put(o, "at", k.at);
    json::put(o, "yaw", k.yaw);
    json::put(o, "pitch", k.pitch);
    json::put(o, "roll", k.roll);
    json::put(o, "zoom", k.zoom);
    json::put(o, "panX", k.panX);
    json::put(o, "panY", k.panY);
    json::put(o, "lens", k.lens);
    json::put(o, "focus", k.focus);
    json::put(o, "blur", k.blur);
    json::put(o, "easing", k.easing);
    json::put(o, "curve", k.curve);
    json::put(o, "keyed", k.keyed);
    return o;
}

json::Value toJson(const CameraShot& s) {
    json::Value o = json::Value::object();
    json::put(o, "id", s.id);
    json::put(o, "kind", s.kind);
    json::put(o, "target", s.target);
    json::putOpt(o, "deviceTrack", s.deviceTrack);
    json::put(o, "start", s.start);
    json::put(o, "duration", s.duration);
    json::put(o, "amount", s.amount);
    json::put(o, "rect", s.rect);
    json::put(o, "keys", s.keys);
    json::put(o, "hold", s.hold);
    json::put(o, "blend", s.blend);
    json::putOpt(o, "blendOut", s.blendOut);
    return o;
}

}  // namespace ostrel
