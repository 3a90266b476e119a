#include "OstrelKit/timeline/CameraShot.h"

#include "OstrelKit/project/NamedEnumCodable.h"

namespace ostrel {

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
