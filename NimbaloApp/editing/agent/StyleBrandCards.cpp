#include "NimbaloApp/editing/agent/StyleBrandCards.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/AgentArgs.h"
#include "NimbaloApp/editing/agent/LogoCut.h"
#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/overlay/TitleRenderer.h"
#include "OstrelKit/platform/SafeFs.h"
#include "OstrelKit/records/OutputChoices.h"

namespace nimbalo::StyleBrandCards {

namespace fs = std::filesystem;
using ostrel::json::Value;
using StyleKeys::clamped;

namespace {

// A picture named by the agent, when something readable is there; `missing`
// is the refusal's start for nothing at all ("No logo at ").
fs::path pictureAt(const std::string& text, const char* missing) {
    const fs::path file = text;
    std::error_code ec;
    if (!fs::exists(file, ec)) throw Refusal("NOT_FOUND", missing + text + ".");
    // A FIFO or a device would hold whoever reads the picture for ever.
    const auto readable = ostrel::SafeFs::checkReadable(file, ostrel::SafeFs::maxReadBytes);
    if (!readable.ok()) throw StyleKeys::badRequest(readable.error().description);
    return file;
}

const ostrel::TitleMeasure& kitMeasure(const Features& f) {
    static const ostrel::RendererMeasure measure;
    return f.brand.ports.measure ? *f.brand.ports.measure : measure;
}

// The kit with the brand keys given, in their order.
ostrel::BrandKit kitFrom(const Value& args, ostrel::BrandKit kit) {
    if (const auto name = AgentArgs::text(args, "brand_name")) kit.name = *name;
    if (const auto logo = AgentArgs::text(args, "brand_logo"))
        kit.logo = logo->empty() ? std::nullopt : std::optional(pictureAt(*logo, "No logo at "));
    if (const auto colour = AgentArgs::text(args, "brand_color")) kit.primary = AgentArgs::rgb(*colour);
    if (const auto colour = AgentArgs::text(args, "brand_accent")) kit.accent = AgentArgs::rgb(*colour);
    if (const auto font = AgentArgs::text(args, "brand_font")) kit.font = *font;
    if (const auto corner = AgentArgs::boolean(args, "brand_logo_in_corner")) kit.logoInCorner = *corner;
    return kit;
}

std::optional<ostrel::CardBackground> cardBackground(const std::string& text) {
    if (text == "colours") return ostrel::CardBackground::colours;
    if (text == "scene") return ostrel::CardBackground::scene;
    if (text == "product") return ostrel::CardBackground::product;
    return std::nullopt;
}

// At most four features, and only when every one is a text.
std::optional<std::vector<std::string>> featureList(const Value& args) {
    const auto it = args.find("features");
    if (it == args.end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> texts;
    for (const Value& v : *it) {
        if (!v.is_string()) return std::nullopt;
        if (texts.size() < 4) texts.push_back(v.get<std::string>());
    }
    return texts;
}

void setText(std::string& field, const Value& args, const char* key) {
    if (const auto text = AgentArgs::text(args, key)) field = *text;
}

void setFlag(bool& field, const Value& args, const char* key) {
    if (const auto flag = AgentArgs::boolean(args, key)) field = *flag;
}

// The card keys in their order; read again when the change runs.
ostrel::CardSettings editedCards(ostrel::CardSettings c, const Value& args,
                                 const std::optional<fs::path>& logo) {
    if (const auto name = AgentArgs::text(args, "card_name")) {
        c.name = *name;
        // Naming the app turns the cards on, unless the agent says which.
        if (!name->empty() && !args.contains("intro") && !args.contains("outro")) c.intro = c.outro = true;
    }
    setFlag(c.intro, args, "intro");
    setFlag(c.outro, args, "outro");
    setText(c.tagline, args, "tagline");
    setText(c.outroName, args, "outro_name");
    setText(c.outroTagline, args, "outro_tagline");
    if (logo) c.logo = *logo;
    if (const auto text = AgentArgs::text(args, "intro_style"))
        if (const auto style = cardStyle(*text)) c.introStyle = *style;
    if (const auto text = AgentArgs::text(args, "outro_style"))
        if (const auto style = cardStyle(*text)) c.outroStyle = *style;
    if (const auto text = AgentArgs::text(args, "card_background"))
        if (const auto background = cardBackground(*text)) c.background = *background;
    if (const auto features = featureList(args)) c.features = *features;
    setText(c.statValue, args, "stat_value");
    setText(c.statLabel, args, "stat_label");
    setText(c.url, args, "url");
    setText(c.outroLine, args, "outro_line");
    const auto lengths = ostrel::CardSettings::lengths;
    if (const auto n = AgentArgs::number(args, "intro_length"))
        c.duration = *n <= lengths.lower ? lengths.lower : std::min(*n, lengths.upper);
    if (const auto n = AgentArgs::number(args, "outro_length"))
        c.outroDuration = *n <= lengths.lower ? lengths.lower : std::min(*n, lengths.upper);
    // Both ends in single precision, as the field is.
    if (const auto n = AgentArgs::number(args, "card_text_size"))
        c.textScale = clamped(*n, double(float(ostrel::CardSettings::textScales.lower)),
                              double(float(ostrel::CardSettings::textScales.upper)));
    return c;
}

constexpr std::array kCardKeys = {
    "intro",         "outro",      "card_name",  "tagline",    "outro_name",      "outro_tagline", "logo",
    "intro_style",   "outro_style", "card_background", "features", "stat_value", "stat_label", "url",
    "card_text_size", "outro_line", "intro_length", "outro_length", "logo_from_recording"};

}  // namespace

std::optional<ostrel::CardStyle> cardStyle(const std::string& text) {
    if (text == "title") return ostrel::CardStyle::title;
    if (text == "features") return ostrel::CardStyle::features;
    if (text == "stat") return ostrel::CardStyle::stat;
    if (text == "end_card" || text == "endCard") return ostrel::CardStyle::endCard;
    return std::nullopt;
}

void readBrand(const Value& args, Features& window, StyleChanges& out) {
    const bool apply = AgentArgs::boolean(args, "apply_brand").value_or(false);
    const bool save = AgentArgs::boolean(args, "save_brand").value_or(false);
    if (!apply && !save) return;
    const ostrel::BrandKit stored = window.brand.kit();
    ostrel::BrandKit kit = kitFrom(args, stored);
    if (kit.isEmpty())
        throw Refusal("NOTHING_TO_DO",
                      "There's no brand kit yet: give brand_name, brand_logo, brand_color, brand_accent or brand_font "
                      "(save_brand keeps them).");
    if (save) {
        // The kit is the application's: kept at once, outside the step.
        if (kit.logo && kit.logo != stored.logo) kit.logo = window.brand.keepLogo(*kit.logo).value_or(*kit.logo);
        window.brand.setKit(kit);
    }
    if (!apply) return;
    // The brand's own form refuses a locked Titles row, inside the step.
    const ostrel::PreviewQuery& preview = window.model.query();
    const double length = std::max(preview.trimEnd() - preview.trimStart(), 0.5);
    out.push_back({"Brand Kit", [kit, length](Features& f) {
                       // The shape is read now, so an "aspect" of the same call counts.
                       const ostrel::PixelSize pixels = ostrel::size(f.model.aspect(), ostrel::OutputPreset::hd1080);
                       const ostrel::Size frame{double(pixels.width), double(pixels.height)};
                       const ostrel::TitleMeasure& measure = kitMeasure(f);
                       accepted(f.brand.brandWith(kit.apply(f.brand.branded(), length, frame,
                                                            [&measure](const ostrel::Title& t, ostrel::Size size) {
                                                                return measure.box(t, size, std::nullopt);
                                                            })));
                   }});
}

ostrel::Task<std::optional<fs::path>> cardLogo(Value args, AppModel& model) {
    if (!args.is_object()) co_return std::nullopt;
    const auto named = AgentArgs::text(args, "logo");
    if (named && !named->empty()) co_return pictureAt(*named, "No picture at ");
    if (!args.contains("logo_from_recording")) co_return std::nullopt;
    co_return co_await LogoCut::fromRecording(args["logo_from_recording"], model);
}

void readCards(const Value& args, const std::optional<fs::path>& logo, StyleChanges& out) {
    if (!args.is_object() ||
        std::none_of(kCardKeys.begin(), kCardKeys.end(), [&](const char* k) { return args.contains(k); }))
        return;
    out.push_back({"Intro & Outro", [args, logo](Features& f) {
                       const ostrel::CardSettings cards = editedCards(f.model.cards(), args, logo);
                       if (cards != f.model.cards()) setCardSettings(f.model, cards);
                   }});
}

}  // namespace nimbalo::StyleBrandCards
