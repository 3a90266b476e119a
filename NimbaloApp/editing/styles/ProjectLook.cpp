#include "NimbaloApp/editing/styles/ProjectLook.h"

#include "OstrelKit/project/StyleJson.h"
#include "OstrelKit/records/LocationJson.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace nimbalo {

namespace json = ostrel::json;

void fromJson(const json::Value& v, ProjectLook& out) {
    json::expectObject(v);
    ProjectLook look;
    look.style = json::req<ostrel::Style>(v, "style");
    look.backgroundMode = json::req<ostrel::BackgroundMode>(v, "backgroundMode");
    look.color1 = json::req<ostrel::Rgb>(v, "color1");
    look.color2 = json::req<ostrel::Rgb>(v, "color2");
    // Present, it must be a location text: null is the wrong kind here.
    if (json::detail::member(v, "backgroundImage"))
        look.backgroundImage = ostrel::locationOf(json::req<std::string>(v, "backgroundImage"));
    look.motion = json::req<ostrel::MotionPreset>(v, "motion");
    out = std::move(look);
}

json::Value toJson(const ProjectLook& look) {
    json::Value out = json::Value::object();
    json::put(out, "style", look.style);
    json::put(out, "backgroundMode", look.backgroundMode);
    json::put(out, "color1", look.color1);
    json::put(out, "color2", look.color2);
    json::putLocation(out, "backgroundImage", look.backgroundImage);
    json::put(out, "motion", look.motion);
    return out;
}

}  // namespace nimbalo
