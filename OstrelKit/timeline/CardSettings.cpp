#include "OstrelKit/timeline/CardSettings.h"

#include "OstrelKit/project/LocationJson.h"
#include "OstrelKit/project/NamedEnumCodable.h"

namespace ostrel {

void fromJson(const json::Value& v, CardSettings& out) {
    json::expectObject(v);
    CardSettings c;
    c.intro = json::req<bool>(v, "intro");
    c.outro = json::req<bool>(v, "outro");
    c.name = json::req<std::string>(v, "name");
    c.tagline = json::req<std::string>(v, "tagline");
    c.outroName = json::maybe<std::string>(v, "outroName").value_or("");
    c.logo = json::maybeLocation(v, "logo");
    c.duration = json::req<double>(v, "duration");
    c.outroTagline = json::maybe<std::string>(v, "outroTagline").value_or(c.tagline);
    c.outroDuration = json::maybe<double>(v, "outroDuration").value_or(c.duration);
    // "bottom" counts only together with "top".
    if (auto top = json::maybe<Rgb>(v, "top")) {
        if (auto bottom = json::maybe<Rgb>(v, "bottom")) c.colors = CardColors{*top, *bottom};
    }
    json::opt(v, "layout", c.layout);
    json::opt(v, "textAnim", c.textAnim);
    json::opt(v, "logoAnim", c.logoAnim);
    json::opt(v, "introStyle", c.introStyle);
    json::opt(v, "outroStyle", c.outroStyle);
    json::opt(v, "background", c.background);
    json::opt(v, "features", c.features);
    json::opt(v, "statValue", c.statValue);
    json::opt(v, "statLabel", c.statLabel);
    json::opt(v, "url", c.url);
    json::opt(v, "outroLine", c.outroLine);
    json::opt(v, "font", c.font);
    json::opt(v, "textScale", c.textScale);
    out = std::move(c);
}

json::Value toJson(const CardSettings& c) {
    const CardSettings d;
    json::Value o = json::Value::object();
    json::put(o, "intro", c.intro);
    json::put(o, "outro", c.outro);
    json::put(o, "name", c.name);
    json::put(o, "tagline", c.tagline);
    json::put(o, "outroName", c.outroName);
    json::put(o, "outroTagline", c.outroTagline);
    json::putLocation(o, "logo", c.logo);
    json::put(o, "duration", c.duration);
    json::put(o, "outroDuration", c.outroDuration);
    if (c.colors) {
        json::put(o, "top", c.colors->top);
        json::put(o, "bottom", c.colors->bottom);
    }
    json::put(o, "layout", c.layout);
    json::put(o, "textAnim", c.textAnim);
    json::put(o, "logoAnim", c.logoAnim);
    if (c.introStyle != CardStyle::title) json::put(o, "introStyle", c.introStyle);
    if (c.outroStyle != CardStyle::title) json::put(o, "outroStyle", c.outroStyle);
    if (c.background != CardBackground::colours) json::put(o, "background", c.background);
    if (!c.features.empty()) json::put(o, "features", c.features);
    if (!c.statValue.empty()) json::put(o, "statValue", c.statValue);
    if (!c.statLabel.empty()) json::put(o, "statLabel", c.statLabel);
    if (!c.url.empty()) json::put(o, "url", c.url);
    if (!c.outroLine.empty()) json::put(o, "outroLine", c.outroLine);
    if (c.font != d.font) json::put(o, "font", c.font);
    if (c.textScale != 1) json::put(o, "textScale", c.textScale);
    return o;
}

}  // namespace ostrel
