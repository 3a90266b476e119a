#include "OstrelKit/project/ProjectNote.h"

namespace ostrel {

void fromJson(const json::Value& v, ProjectNote& out) {
    out.text = json::req<std::string>(v, "text");
    out.at = json::req<double>(v, "at");
    out.pin = json::req<double>(v, "pin");
    out.about = json::maybe<std::string>(v, "about");
    out.said = json::req<std::string>(v, "said");
    out.undone = json::req<bool>(v, "undone");
}

json::Value toJson(const ProjectNote& note) {
    json::Value o = json::Value::object();
    json::put(o, "text", note.text);
    json::put(o, "at", note.at);
    json::put(o, "pin", note.pin);
    json::putOpt(o, "about", note.about);
    json::put(o, "said", note.said);
    json::put(o, "undone", note.undone);
    return o;
}

}  // namespace ostrel
