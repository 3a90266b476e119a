#include "OstrelKit/project/BrandKit.h"

#include <algorithm>

#include "OstrelKit/records/LocationJson.h"
#include "OstrelKit/records/NamedEnumCodable.h"

namespace ostrel {

namespace {

bool blank(std::string_view s) { return s.find_first_not_of(" \t") == std::string_view::npos; }

// Restyles one text title; moves it so that its outer edge stays put.
void restyle(Title& t, const BrandKit& kit, std::optional<Size> frame, const BrandKit::TitleBox& box) {
    const Title before = t;
    t.font = kit.font;
    if (t.gradient) t.color2 = kit.accentColor();
    if (!frame || !box || t.align == TitleAlign::center || before.font == kit.font) return;
    if (!(frame->width > 0 && frame->height > 0)) return;
    double delta = box(t, *frame).width - box(before, *frame).width;
    float half = float(delta) / 2;
    if (t.align == TitleAlign::left) t.x += half;
    if (t.align == TitleAlign::right) t.x -= half;
}

Title cornerLogo(const std::filesystem::path& logo, double length) {
    Title t;
    t.text = std::string(BrandKit::cornerLogoText);
    t.image = logo;
    t.size = 0.07f;
    t.x = 0.93f;
    t.y = 0.09f;
    t.depth = LayerDepth::front;
    t.start = 0;
    t.duration = std::max(length, 0.5);
    t.animIn = TextAnim::fade;
    t.animOut = TextAnim::fade;
    t.shadow = false;
    return t;
}

}  // namespace

CardColors BrandKit::gradient() const {
    return {primary, Rgb{0.24f * primary.r, 0.22f * primary.g, 0.28f * primary.b}};
}

BrandedSettings BrandKit::apply(const BrandedSettings& settings, double length, std::optional<Size> frame,
                                const TitleBox& box) const {
    BrandedSettings out = settings;
    const Rgb a = accentColor();
    const CardColors brand = gradient();

    std::erase_if(out.titles, [](const Title& t) { return t.isPicture() && t.text == cornerLogoText; });
    for (auto& t : out.titles)
        if (!t.isPicture()) restyle(t, *this, frame, box);
    if (logoInCorner && logo) out.titles.push_back(cornerLogo(*logo, length));

    out.cards.font = font;
    out.cards.colors = brand;
    if (logo) out.cards.logo = logo;
    if (blank(out.cards.name)) out.cards.name = name;

    out.captions.font = font;
    out.captions.highlightColor = a;
    for (auto& c : out.callouts) c.color = a;
    out.style.rippleColor = a;
    out.style.rippleAutoColor = false;
    out.style.glowColor = a;
    for (auto& track : out.extraTracks)
        if (track.face) track.face->ring = a;

    if (out.background != BackgroundMode::image && out.background != BackgroundMode::video) {
        out.background = BackgroundMode::gradient;
        out.gradient = brand;
    }
    return out;
}

void fromJson(const json::Value& v, BrandKit& out) {
    json::expectObject(v);
    out.name = json::req<std::string>(v, "name");
    out.logo = json::maybeLocation(v, "logo");
    out.primary = json::req<Rgb>(v, "primary");
    out.accent = json::maybe<Rgb>(v, "accent");
    out.font = json::req<std::string>(v, "font");
    out.logoInCorner = json::req<bool>(v, "logoInCorner");
}

json::Value toJson(const BrandKit& kit) {
    json::Value o = json::Value::object();
    json::put(o, "name", kit.name);
    json::putLocation(o, "logo", kit.logo);
    json::put(o, "primary", kit.primary);
    json::putOpt(o, "accent", kit.accent);
    json::put(o, "font", kit.font);
    json::put(o, "logoInCorner", kit.logoInCorner);
    return o;
}

}  // namespace ostrel
