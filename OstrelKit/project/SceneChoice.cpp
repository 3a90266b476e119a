#include "OstrelKit/project/SceneChoice.h"

namespace ostrel {

void fromJson(const json::Value& v, SceneChoice& out) {
    json::expectObject(v);
    out.id = json::req<std::string>(v, "id");
    out.brightness = json::req<float>(v, "brightness");
    out.mainScreen = json::maybe<std::string>(v, "mainScreen");
}

json::Value toJson(const SceneChoice& c) {
    json::Value o = json::Value::object();
    json::put(o, "id", c.id);
    json::put(o, "brightness", c.brightness);
    json::putOpt(o, "mainScreen", c.mainScreen);
    return o;
}

}  // namespace ostrel
