#include "NimbaloApp/editing/agent/DeviceListing.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/agent/CameraOp.h"
#include "NimbaloApp/editing/agent/StyleDevice.h"
#include "NimbaloApp/editing/devices/DeviceRows.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/media/DeviceRecognition.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace nimbalo::DeviceListing {

namespace json = ostrel::json;
using ostrel::DeviceTrack;

namespace {

constexpr ostrel::AgentToolId kDevicesTool = ostrel::AgentToolId::editDevices;
constexpr double kShortestClip = 0.25;
constexpr double kShortestPart = 0.01;

std::string listedStyle(const DeviceTrack& t) {
    if (t.screenOnly.value_or(false)) return "screen";
    return t.flat ? "flat" : "realistic";
}

std::optional<std::string> listedFinish(const DeviceTrack& t) {
    const ostrel::DeviceColor shown = ostrel::DeviceSizes::fitting(t.deviceSize, t.deviceColor);
    for (const auto& entry : ostrel::names<ostrel::DeviceColor>())
        if (entry.value == shown) return std::string(entry.name);
    return std::nullopt;
}

float placedWithin(double v, double low, double high) { return float(std::clamp(v, low, high)); }

}  // namespace

json::Value clip(const DeviceTrack& t, double t0) {
    const double end = t.start + t.duration - t0;
    json::Value out = {{"id", t.id.string()}, {"file", t.url.string()}, {"start", t.start - t0}, {"end", end}};
    if (!t.edits) return out;
    json::Value parts = json::Value::array();
    const auto& segments = t.edits->segments;
    const std::vector<double> starts = t.edits->starts();
    for (size_t i = 0; i < std::min(segments.size(), starts.size()); ++i) {
        const ostrel::EditSegment& s = segments[i];
        const double base = starts[i] + t.start - t.sourceIn;
        const double length = s.freeze ? s.hold : (s.sourceEnd - s.sourceStart) / s.speed;
        const double from = std::max(t.start, base) - t0;
        const double to = std::min(base + length - t0, end);
        if (!(to - from > kShortestPart)) continue;
        json::Value part = {{"start", from}, {"end", to}};
        if (s.freeze) {
            part["freeze"] = true;
        } else {
            part["source"] = {s.sourceStart, s.sourceEnd};
            if (s.speed != 1) part["speed"] = s.speed;
        }
        parts.push_back(std::move(part));
    }
    out["parts"] = std::move(parts);
    return out;
}

json::Value devices(const AppModel& model) {
    const double t0 = model.query().trimStart();
    const std::vector<DeviceTrack>& tracks = model.extraTracks();
    json::Value out = json::Value::array();
    for (const DeviceRow& row : deviceRows(tracks)) {
        const DeviceTrack leader = rowLeader(tracks, row.front().id).value_or(row.front());
        json::Value d = {{"device", trackTitle(tracks, leader)},
                         {"kind", leader.isFaceCam() ? "face_cam" : "device"},
                         {"x", double(leader.posX)},
                         {"y", double(leader.posY)},
                         {"z", double(leader.posZ)},
                         {"scale", double(leader.scale)},
                         {"yaw", double(leader.yawDeg)},
                         {"pitch", double(leader.pitchDeg)},
                         {"roll", double(leader.rollDeg)},
                         {"linked", leader.linked},
                         {"hidden", leader.hidden},
                         {"locked", model.isLocked(leader.id)},
                         {"style", listedStyle(leader)}};
        if (!leader.isFaceCam() && !leader.screenOnly.value_or(false)) {
            d["model"] = StyleDevice::deviceName(leader.deviceSize);
            if (auto finish = listedFinish(leader)) d["device_color"] = *finish;
        }
        json::Value clips = json::Value::array();
        for (const DeviceTrack& t : row) clips.push_back(clip(t, t0));
        d["clips"] = std::move(clips);
        json::Value moves = json::Value::array();
        for (const ostrel::CameraShot& shot : model.shots())
            if (std::any_of(row.begin(), row.end(), [&](const DeviceTrack& t) { return shot.moves(t.id); }))
                moves.push_back(CameraOp::move(shot));
        if (!moves.empty()) d["moves"] = std::move(moves);
        out.push_back(std::move(d));
    }
    return out;
}

const AgentArgs::Fields<Placement>& Placement::fields() {
    using AgentArgs::field;
    static const AgentArgs::Fields<Placement> all = {
        field("x", &Placement::x),
        field("y", &Placement::y),
        field("z", &Placement::z),
        field("scale", &Placement::scale),
        field("yaw", &Placement::yaw),
        field("pitch", &Placement::pitch),
        field("roll", &Placement::roll),
        field("linked", &Placement::linked),
        field("hidden", &Placement::hidden),
        field("start", &Placement::start),
        field("duration", &Placement::duration),
        field("device", &Placement::device),
        field("device_color", &Placement::deviceColor),
        field("style", &Placement::style),
    };
    return all;
}

void place(DeviceTrack& t, const Placement& keys, double t0) {
    if (keys.x.value) t.posX = placedWithin(*keys.x.value, -3, 3);
    if (keys.y) t.posY = placedWithin(*keys.y, -3, 3);
    if (keys.z) t.posZ = placedWithin(*keys.z, -4, 2);
    if (keys.scale) t.scale = placedWithin(*keys.scale, 0.1, 4);
    if (keys.yaw) t.yawDeg = *keys.yaw;
    if (keys.pitch) t.pitchDeg = *keys.pitch;
    if (keys.roll) t.rollDeg = *keys.roll;
    if (keys.linked) t.linked = *keys.linked;
    if (keys.hidden) t.hidden = *keys.hidden;
    if (keys.start) t.start = t0 + std::max(*keys.start, 0.0);
    if (const auto& v = keys.duration) {
        if (!(*v >= kShortestClip)) throw Refusal("BAD_REQUEST", "duration is at least 0.25 s.");
        t.duration = *v;
    }
    if (const auto& name = keys.device) {
        const StyleDevice::DeviceChoice* choice = StyleDevice::deviceChoice(*name);
        if (!choice || !choice->size)
            throw AgentArgs::unlisted(kDevicesTool, "device",
                                      {.note = "style screen shows the recording alone", .fullStop = true});
        if (t.isFaceCam()) throw Refusal("BAD_REQUEST", "A face cam has no device round it.");
        t.deviceSize = *choice->size;
        t.deviceColor = ostrel::DeviceSizes::fitting(t.deviceSize, t.deviceColor);
        t.deviceModel.clear();
    }
    if (keys.deviceColor) t.deviceColor = StyleDevice::finish(*keys.deviceColor, t.deviceSize);
    if (const auto& style = keys.style) {
        if (*style == "realistic") {
            t.flat = false;
            t.screenOnly = false;
        } else if (*style == "flat") {
            t.flat = true;
            t.screenOnly = false;
        } else if (*style == "screen") {
            t.screenOnly = true;
        } else {
            throw AgentArgs::unlisted(kDevicesTool, "style",
                                      {.note = "the recording alone, no device", .fullStop = true});
        }
    }
}

void place(DeviceTrack& t, const json::Value& args, double t0) { place(t, AgentArgs::parse<Placement>(args), t0); }

}  // namespace nimbalo::DeviceListing
