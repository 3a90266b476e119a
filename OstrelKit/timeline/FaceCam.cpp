#include "OstrelKit/timeline/FaceCam.h"

#include <algorithm>
#include <cmath>

#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

float FaceCam::drawnSize() const {
    if (std::isnan(size)) return kMinSize;
    return std::clamp(size, kMinSize, kMaxSize);
}

std::pair<float, float> FaceCam::centre(float aspect) const {
    // Distance of the centre from the two nearest edges, in output heights:
    // the radius plus a margin.
    const float r = drawnSize() / 2 + 0.04f;
    const float rx = r / std::fmax(aspect, 0.2f);
    switch (corner) {
        case Corner::bottomRight: return {1 - rx, 1 - r};
        case Corner::bottomLeft: return {rx, 1 - r};
        case Corner::topRight: return {1 - rx, r};
        case Corner::topLeft: return {rx, r};
    }
    return {1 - rx, 1 - r};
}

FaceCamLayout FaceCam::layout(float aspect) const {
    const auto [x, y] = centre(aspect);
    return {x, y, drawnSize(), rounded, ring, kRingWidth};
}

std::string_view name(FaceCam::Corner corner) {
    switch (corner) {
        case FaceCam::Corner::bottomRight: return "Bottom Right";
        case FaceCam::Corner::bottomLeft: return "Bottom Left";
        case FaceCam::Corner::topRight: return "Top Right";
        case FaceCam::Corner::topLeft: return "Top Left";
    }
    return "Bottom Right";
}

void fromJson(const json::Value& v, FaceCam& out) {
    json::expectObject(v);
    out.corner = json::req<FaceCam::Corner>(v, "corner");
    out.size = json::req<float>(v, "size");
    out.rounded = json::req<bool>(v, "rounded");
    out.ring = json::req<Rgb>(v, "ring");
}

json::Value toJson(const FaceCam& f) {
    json::Value o = json::Value::object();
    json::put(o, "corner", f.corner);
    json::put(o, "size", f.size);
    json::put(o, "rounded", f.rounded);
    json::put(o, "ring", f.ring);
    return o;
}

}  // namespace ostrel
