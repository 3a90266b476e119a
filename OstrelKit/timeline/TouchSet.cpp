#include "OstrelKit/timeline/TouchSet.h"

#include <cmath>

#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

float PointerPath::drawnHeight() const {
    if (path.points.empty()) return 0;
    return height * (scale > 0 ? scale : 0);
}

std::optional<TouchPoint> PointerPath::position(double time) const {
    std::optional<TouchPoint> at;
    for (const auto& p : path.points) {
        if (double(p.t) > time) break;
        at = p;
    }
    return at;
}

std::optional<PointerPath> PointerPath::remapped(const std::function<std::optional<double>(double)>& f) const {
    PointerPath out{{}, height, scale};
    for (const auto& p : path.points)
        if (auto t = f(double(p.t))) out.path.points.push_back({float(*t), p.x, p.y});
    if (out.path.points.empty()) return std::nullopt;
    return out;
}

TouchSet TouchSet::pointerOnly(std::optional<PointerPath> pointer) {
    TouchSet s;
    s.pointer = std::move(pointer);
    return s;
}

TouchTrack TouchSet::tap(double at, float x, float y) {
    return TouchTrack{{{float(at), x, y}, {float(at + 0.1), x, y}}};
}

double beginTime(const TouchTrack& track) { return track.points.empty() ? 0 : double(track.points.front().t); }
double endTime(const TouchTrack& track) { return track.points.empty() ? 0 : double(track.points.back().t); }

bool isDrag(const TouchTrack& track) {
    if (track.points.size() < 2) return false;
    const TouchPoint& first = track.points.front();
    for (const auto& p : track.points) {
        float dx = p.x - first.x, dy = p.y - first.y;
        if (std::sqrt(dx * dx + dy * dy) > 0.03f) return true;
    }
    return false;
}

void fromJson(const json::Value& v, PointerPath& out) {
    json::expectObject(v);
    out.path = json::req<TouchTrack>(v, "path");
    out.height = json::req<float>(v, "height");
    out.scale = json::req<float>(v, "scale");
}

void fromJson(const json::Value& v, TouchSet& out) {
    json::expectObject(v);
    out.tracks = json::req<std::vector<TouchTrack>>(v, "tracks");
    out.indicatorRadius = json::req<float>(v, "indicatorRadius");
    out.source = json::req<TouchSource>(v, "source");
    out.pointer = json::maybe<PointerPath>(v, "pointer");
}

json::Value toJson(const PointerPath& p) {
    json::Value o = json::Value::object();
    json::put(o, "path", p.path);
    json::put(o, "height", p.height);
    json::put(o, "scale", p.scale);
    return o;
}

json::Value toJson(const TouchSet& t) {
    json::Value o = json::Value::object();
    json::put(o, "tracks", t.tracks);
    json::put(o, "indicatorRadius", t.indicatorRadius);
    json::put(o, "source", t.source);
    json::putOpt(o, "pointer", t.pointer);
    return o;
}

}  // namespace ostrel
