#include "OstrelKit/timeline/TouchSet.h"

#include "OstrelKit/project/NamedEnumCodable.h"

namespace ostrel {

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
