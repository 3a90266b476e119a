#include "OstrelKit/timeline/Title.h"

#include <cmath>

#include "OstrelKit/records/LocationJson.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

namespace {

void clampField(float& v, float lo, float hi, float fallback) {
    if (!std::isfinite(v))
        v = fallback;
    else
        v = std::fmin(std::fmax(v, lo), hi);
}

}  // namespace

Title Title::picture(const std::filesystem::path& url, std::optional<double> aspect) {
    Title t;
    t.image = url;
    t.text.clear();
    t.y = 0.5f;
    t.animIn = TextAnim::fade;
    t.size = aspect && std::isfinite(*aspect) ? float(0.4 / std::fmax(*aspect, 1.0)) : 0.4f;
    return t;
}

void Title::clampNumbers() {
    const Title d;
    if (isPicture())
        clampField(size, float(pictureSizes.lower), float(pictureSizes.upper), d.size);
    else
        clampField(size, 0.005f, 1, d.size);
    clampField(tracking, -0.1f, 0.5f, d.tracking);
    clampField(lineHeight, 0.6f, 1.8f, d.lineHeight);
    clampField(strokeWidth, 0.02f, 0.3f, d.strokeWidth);
    clampField(shadowStrength, 0, 2.2f, d.shadowStrength);
    clampField(shadowBlur, 0, 3, d.shadowBlur);
    clampField(shadowX, -0.3f, 0.3f, d.shadowX);
    clampField(shadowY, -0.3f, 0.3f, d.shadowY);
    clampField(rotation, -180, 180, d.rotation);
}

void fromJson(const json::Value& v, Title& out) {
    json::expectObject(v);
    Title t;
    json::opt(v, "id", t.id);
    json::opt(v, "text", t.text);
    json::opt(v, "font", t.font);
    json::opt(v, "weight", t.weight);
    json::opt(v, "size", t.size);
    json::opt(v, "color", t.color);
    json::opt(v, "background", t.background);
    json::opt(v, "backgroundColor", t.backgroundColor);
    json::opt(v, "stroke", t.stroke);
    json::opt(v, "strokeColor", t.strokeColor);
    json::opt(v, "shadow", t.shadow);
    json::opt(v, "x", t.x);
    json::opt(v, "y", t.y);
    json::opt(v, "depth", t.depth);
    json::opt(v, "start", t.start);
    json::opt(v, "duration", t.duration);
    json::opt(v, "animIn", t.animIn);
    json::opt(v, "animOut", t.animOut);
    json::opt(v, "align", t.align);
    json::opt(v, "italic", t.italic);
    json::opt(v, "tracking", t.tracking);
    json::opt(v, "lineHeight", t.lineHeight);
    json::opt(v, "gradient", t.gradient);
    json::opt(v, "color2", t.color2);
    json::opt(v, "strokeWidth", t.strokeWidth);
    json::opt(v, "shadowColor", t.shadowColor);
    json::opt(v, "shadowStrength", t.shadowStrength);
    json::opt(v, "shadowBlur", t.shadowBlur);
    json::opt(v, "shadowX", t.shadowX);
    json::opt(v, "shadowY", t.shadowY);
    json::opt(v, "rotation", t.rotation);
    t.image = json::maybeLocation(v, "image");
    t.clampNumbers();
    out = std::move(t);
}

json::Value toJson(const Title& t) {
    json::Value o = json::Value::object();
    json::put(o, "id", t.id);
    json::put(o, "text", t.text);
    json::put(o, "font", t.font);
    json::put(o, "weight", t.weight);
    json::put(o, "size", t.size);
    json::put(o, "color", t.color);
    json::put(o, "background", t.background);
    json::put(o, "backgroundColor", t.backgroundColor);
    json::put(o, "stroke", t.stroke);
    json::put(o, "strokeColor", t.strokeColor);
    json::put(o, "shadow", t.shadow);
    json::put(o, "x", t.x);
    json::put(o, "y", t.y);
    json::put(o, "depth", t.depth);
    json::put(o, "start", t.start);
    json::put(o, "duration", t.duration);
    json::put(o, "animIn", t.animIn);
    json::put(o, "animOut", t.animOut);
    json::put(o, "align", t.align);
    json::put(o, "italic", t.italic);
    json::put(o, "tracking", t.tracking);
    json::put(o, "lineHeight", t.lineHeight);
    json::put(o, "gradient", t.gradient);
    json::put(o, "color2", t.color2);
    json::put(o, "strokeWidth", t.strokeWidth);
    json::put(o, "shadowColor", t.shadowColor);
    json::put(o, "shadowStrength", t.shadowStrength);
    json::put(o, "shadowBlur", t.shadowBlur);
    json::put(o, "shadowX", t.shadowX);
    json::put(o, "shadowY", t.shadowY);
    json::put(o, "rotation", t.rotation);
    json::putLocation(o, "image", t.image);
    return o;
}

}  // namespace ostrel
