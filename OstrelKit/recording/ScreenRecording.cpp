#include "OstrelKit/recording/ScreenRecording.h"

namespace ostrel {

void fromJson(const json::Value& v, Keystroke& out) {
    json::expectObject(v);
    out.t = json::req<double>(v, "t");
    out.keys = json::req<std::string>(v, "keys");
}

json::Value toJson(const Keystroke& k) { return json::Value{{"keys", k.keys}, {"t", json::toJson(k.t)}}; }

}  // namespace ostrel
