#include "NimbaloApp/editing/styles/TitleStyle.h"

#include <cmath>
#include <type_traits>

#include "OstrelKit/records/NamedEnumCodable.h"

namespace nimbalo {

namespace json = ostrel::json;

TitleStyle::TitleStyle(const ostrel::Title& t)
    : font(t.font), weight(t.weight), size(t.size), color(t.color), background(t.background),
      backgroundColor(t.backgroundColor), stroke(t.stroke), strokeColor(t.strokeColor), shadow(t.shadow),
      depth(t.depth), animIn(t.animIn), animOut(t.animOut), align(t.align), italic(t.italic),
      tracking(t.tracking), lineHeight(t.lineHeight), gradient(t.gradient), color2(t.color2),
      strokeWidth(t.strokeWidth), shadowColor(t.shadowColor), shadowStrength(t.shadowStrength),
      shadowBlur(t.shadowBlur), shadowX(t.shadowX), shadowY(t.shadowY) {}

void TitleStyle::apply(ostrel::Title& t) const {
    t.font = font;
    t.weight = weight;
    t.size = size;
    t.color = color;
    t.background = background;
    t.backgroundColor = backgroundColor;
    t.stroke = stroke;
    t.strokeColor = strokeColor;
    t.shadow = shadow;
    t.depth = depth;
    t.animIn = animIn;
    t.animOut = animOut;
    if (align) t.align = *align;
    // What the style leaves out is a fresh title's, not the target's own.
    const ostrel::Title fresh;
    t.italic = italic.value_or(fresh.italic);
    t.tracking = tracking.value_or(fresh.tracking);
    t.lineHeight = lineHeight.value_or(fresh.lineHeight);
    t.gradient = gradient.value_or(fresh.gradient);
    t.color2 = color2.value_or(fresh.color2);
    t.strokeWidth = strokeWidth.value_or(fresh.strokeWidth);
    t.shadowColor = shadowColor.value_or(fresh.shadowColor);
    t.shadowStrength = shadowStrength.value_or(fresh.shadowStrength);
    t.shadowBlur = shadowBlur.value_or(fresh.shadowBlur);
    t.shadowX = shadowX.value_or(fresh.shadowX);
    t.shadowY = shadowY.value_or(fresh.shadowY);
    t.clampNumbers();
}

namespace {

template <class T>
void readOptional(const json::Value& v, std::string_view key, std::optional<T>& out) {
    const json::Value* m = json::detail::member(v, key);
    if (!m) return;
    T value{};
    json::detail::readAt(*m, key, value);  // null is the wrong kind, as for any value
    out = value;
}

float finiteOrThrow(float f, std::string_view key) {
    if (!std::isfinite(f)) throw json::EncodeError(std::string(key), "Unable to encode a number that is not finite.");
    return f;
}

ostrel::Rgb finiteOrThrow(const ostrel::Rgb& c, std::string_view key) {
    finiteOrThrow(c.r, key);
    finiteOrThrow(c.g, key);
    finiteOrThrow(c.b, key);
    return c;
}

template <class T>
void writeOptional(json::Value& out, const char* key, const std::optional<T>& value) {
    using json::toJson;
    using ostrel::toJson;
    if (!value) return;
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, ostrel::Rgb>) {
        out[key] = toJson(finiteOrThrow(*value, key));
    } else {
        out[key] = toJson(*value);
    }
}

}  // namespace

void fromJson(const json::Value& v, TitleStyle& out) {
    json::expectObject(v);
    TitleStyle s;
    s.font = json::req<std::string>(v, "font");
    s.weight = json::req<ostrel::TitleWeight>(v, "weight");
    s.size = json::req<float>(v, "size");
    s.color = json::req<ostrel::Rgb>(v, "color");
    s.background = json::req<ostrel::TitleBackground>(v, "background");
    s.backgroundColor = json::req<ostrel::Rgb>(v, "backgroundColor");
    s.stroke = json::req<bool>(v, "stroke");
    s.strokeColor = json::req<ostrel::Rgb>(v, "strokeColor");
    s.shadow = json::req<bool>(v, "shadow");
    s.depth = json::req<ostrel::LayerDepth>(v, "depth");
    s.animIn = json::req<ostrel::TextAnim>(v, "animIn");
    s.animOut = json::req<ostrel::TextAnim>(v, "animOut");
    readOptional(v, "align", s.align);
    readOptional(v, "italic", s.italic);
    readOptional(v, "tracking", s.tracking);
    readOptional(v, "lineHeight", s.lineHeight);
    readOptional(v, "gradient", s.gradient);
    readOptional(v, "color2", s.color2);
    readOptional(v, "strokeWidth", s.strokeWidth);
    readOptional(v, "shadowColor", s.shadowColor);
    readOptional(v, "shadowStrength", s.shadowStrength);
    readOptional(v, "shadowBlur", s.shadowBlur);
    readOptional(v, "shadowX", s.shadowX);
    readOptional(v, "shadowY", s.shadowY);
    out = std::move(s);
}

json::Value toJson(const TitleStyle& s) {
    using json::toJson;
    using ostrel::toJson;
    json::Value out = json::Value::object();
    out["font"] = toJson(s.font);
    out["weight"] = toJson(s.weight);
    out["size"] = toJson(finiteOrThrow(s.size, "size"));
    out["color"] = toJson(finiteOrThrow(s.color, "color"));
    out["background"] = toJson(s.background);
    out["backgroundColor"] = toJson(finiteOrThrow(s.backgroundColor, "backgroundColor"));
    out["stroke"] = toJson(s.stroke);
    out["strokeColor"] = toJson(finiteOrThrow(s.strokeColor, "strokeColor"));
    out["shadow"] = toJson(s.shadow);
    out["depth"] = toJson(s.depth);
    out["animIn"] = toJson(s.animIn);
    out["animOut"] = toJson(s.animOut);
    writeOptional(out, "align", s.align);
    writeOptional(out, "italic", s.italic);
    writeOptional(out, "tracking", s.tracking);
    writeOptional(out, "lineHeight", s.lineHeight);
    writeOptional(out, "gradient", s.gradient);
    writeOptional(out, "color2", s.color2);
    writeOptional(out, "strokeWidth", s.strokeWidth);
    writeOptional(out, "shadowColor", s.shadowColor);
    writeOptional(out, "shadowStrength", s.shadowStrength);
    writeOptional(out, "shadowBlur", s.shadowBlur);
    writeOptional(out, "shadowX", s.shadowX);
    writeOptional(out, "shadowY", s.shadowY);
    return out;
}

}  // namespace nimbalo
