#include "OstrelKit/timeline/DeviceTrack.h"

#include "OstrelKit/project/LocationJson.h"
#include "OstrelKit/project/NamedEnumCodable.h"

namespace ostrel {

void fromJson(const json::Value& v, DeviceRotation& out) {
    json::expectObject(v);
    out.id = json::req<Uuid>(v, "id");
    out.at = json::req<double>(v, "at");
    out.angleDeg = json::req<float>(v, "angleDeg");
    out.duration = json::req<double>(v, "duration");
    out.rotateContent = json::req<bool>(v, "rotateContent");
}

void fromJson(const json::Value& v, DeviceFold& out) {
    json::expectObject(v);
    out.id = json::req<Uuid>(v, "id");
    out.at = json::req<double>(v, "at");
    out.ruvi = json::req<Foldcast>(v, "ruvi");
    out.foldDeg = json::req<float>(v, "foldDeg");
    out.duration = json::req<double>(v, "duration");
    out.turned = json::maybe<bool>(v, "turned");
}

void fromJson(const json::Value& v, FaceCam& out) {
    json::expectObject(v);
    out.corner = json::req<FaceCam::Corner>(v, "corner");
    out.size = json::req<float>(v, "size");
    out.rounded = json::req<bool>(v, "rounded");
    out.ring = json::req<Rgb>(v, "ring");
}

void fromJson(const json::Value& v, PrimaryPlacement& out) {
    json::expectObject(v);
    out.posX = json::req<float>(v, "posX");
    out.posY = json::req<float>(v, "posY");
    out.posZ = json::req<float>(v, "posZ");
    out.scale = json::req<float>(v, "scale");
}

void fromJson(const json::Value& v, DeviceTrack& out) {
    json::expectObject(v);
    DeviceTrack t;
    t.id = json::req<Uuid>(v, "id");
    t.name = json::req<std::string>(v, "name");
    t.url = json::reqLocation(v, "url");
    t.start = json::req<double>(v, "start");
    t.duration = json::req<double>(v, "duration");
    t.sourceIn = json::req<double>(v, "sourceIn");
    t.posX = json::req<float>(v, "posX");
    t.posY = json::req<float>(v, "posY");
    t.posZ = json::req<float>(v, "posZ");
    t.scale = json::req<float>(v, "scale");
    t.yawDeg = json::req<float>(v, "yawDeg");
    t.pitchDeg = json::req<float>(v, "pitchDeg");
    t.rollDeg = json::req<float>(v, "rollDeg");
    t.deviceModel = json::req<std::string>(v, "deviceModel");
    t.deviceColor = json::req<DeviceColor>(v, "deviceColor");
    t.deviceSize = json::req<DeviceSize>(v, "deviceSize");
    t.deviceLogo = json::req<bool>(v, "deviceLogo");
    t.flat = json::req<bool>(v, "flat");
    t.screenOnly = json::maybe<bool>(v, "screenOnly");
    t.screenCorner = json::maybe<float>(v, "screenCorner");
    t.clay = json::req<bool>(v, "clay");
    t.clayColor = json::req<Rgb>(v, "clayColor");
    t.linked = json::req<bool>(v, "linked");
    t.motion = json::req<MotionPreset>(v, "motion");
    t.motionSpeed = json::req<float>(v, "motionSpeed");
    t.motionBounce = json::req<float>(v, "motionBounce");
    t.enter = json::maybe<TransitionKind>(v, "enter");
    t.leave = json::maybe<TransitionKind>(v, "leave");
    t.crop = json::req<CropSettings>(v, "crop");
    t.rotationMarkers = json::req<std::vector<DeviceRotation>>(v, "rotationMarkers");
    t.censors = json::req<std::vector<Censor>>(v, "censors");
    t.touches = json::req<TouchSet>(v, "touches");
    t.hidden = json::req<bool>(v, "hidden");
    t.label = json::maybe<std::string>(v, "label");
    t.edits = json::maybe<EditList>(v, "edits");
    t.lane = json::maybe<Uuid>(v, "lane");
    t.face = json::maybe<FaceCam>(v, "face");
    out = std::move(t);
}

json::Value toJson(const DeviceRotation& r) {
    json::Value o = json::Value::object();
    json::put(o, "id", r.id);
    json::put(o, "at", r.at);
    json::put(o, "angleDeg", r.angleDeg);
    json::put(o, "duration", r.duration);
    json::put(o, "rotateContent", r.rotateContent);
    return o;
}

json::Value toJson(const DeviceFold& f) {
    json::Value o = json::Value::object();
    json::put(o, "id", f.id);
    json::put(o, "at", f.at);
    json::put(o, "ruvi", f.ruvi);
    json::put(o, "foldDeg", f.foldDeg);
    json::put(o, "duration", f.duration);
    json::putOpt(o, "turned", f.turned);
    return o;
}

json::Value toJson(const FaceCam& f) {
    json::Value o = json::Value::object();
    json::put(o, "corner", f.corner);
    json::put(o, "size", f.size);
    json::put(o, "rounded", f.rounded);
    json::put(o, "ring", f.ring);
    return o;
}

json::Value toJson(const PrimaryPlacement& p) {
    json::Value o = json::Value::object();
    json::put(o, "posX", p.posX);
    json::put(o, "posY", p.posY);
    json::put(o, "posZ", p.posZ);
    json::put(o, "scale", p.scale);
    return o;
}

json::Value toJson(const DeviceTrack& t) {
    json::Value o = json::Value::object();
    json::put(o, "id", t.id);
    json::put(o, "name", t.name);
    json::putLocation(o, "url", t.url);
    json::put(o, "start", t.start);
    json::put(o, "duration", t.duration);
    json::put(o, "sourceIn", t.sourceIn);
    json::put(o, "posX", t.posX);
    json::put(o, "posY", t.posY);
    json::put(o, "posZ", t.posZ);
    json::put(o, "scale", t.scale);
    json::put(o, "yawDeg", t.yawDeg);
    json::put(o, "pitchDeg", t.pitchDeg);
    json::put(o, "rollDeg", t.rollDeg);
    json::put(o, "deviceModel", t.deviceModel);
    json::put(o, "deviceColor", t.deviceColor);
    json::put(o, "deviceSize", t.deviceSize);
    json::put(o, "deviceLogo", t.deviceLogo);
    json::put(o, "flat", t.flat);
    json::putOpt(o, "screenOnly", t.screenOnly);
    json::putOpt(o, "screenCorner", t.screenCorner);
    json::put(o, "clay", t.clay);
    json::put(o, "clayColor", t.clayColor);
    json::put(o, "linked", t.linked);
    json::put(o, "motion", t.motion);
    json::put(o, "motionSpeed", t.motionSpeed);
    json::put(o, "motionBounce", t.motionBounce);
    json::putOpt(o, "enter", t.enter);
    json::putOpt(o, "leave", t.leave);
    json::put(o, "crop", t.crop);
    json::put(o, "rotationMarkers", t.rotationMarkers);
    json::put(o, "censors", t.censors);
    json::put(o, "touches", t.touches);
    json::put(o, "hidden", t.hidden);
    json::putOpt(o, "label", t.label);
    json::putOpt(o, "edits", t.edits);
    json::putOpt(o, "lane", t.lane);
    json::putOpt(o, "face", t.face);
    return o;
}

}  // namespace ostrel
