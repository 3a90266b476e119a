#include "OstrelKit/timeline/DeviceTrack.h"

#include <cmath>

#include "OstrelKit/records/LocationJson.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

DeviceTrack DeviceTrack::make(Uuid id, std::optional<std::string> name, std::filesystem::path url, double duration,
                              double start) {
    DeviceTrack t;
    t.id = id;
    // stem() drops only the last extension: "Demo.take.mov" names "Demo.take".
    t.name = name ? std::move(*name) : url.filename().stem().string();
    t.url = std::move(url);
    t.duration = std::fmax(duration, kShortestTrack);
    t.start = start;
    return t;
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
