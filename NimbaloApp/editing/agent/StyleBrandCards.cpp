#include "NimbaloApp/editing/agent/StyleBrandCards.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/agent/ParsedArgs.h"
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

using AgentArgs::field;

struct BrandAsked {
    static constexpr ostrel::AgentToolId tool = StyleKeys::kStyleTool;
    std::optional<bool> apply, save;
    static const AgentArgs::Fields<BrandAsked>& fields() {
        static const AgentArgs::Fields<BrandAsked> all = {field("apply_brand", &BrandAsked::apply),
                                                          field("save_brand", &BrandAsked::save)};
        return all;
    }
};

struct KitKeys {
    static constexpr ostrel::AgentToolId tool = StyleKeys::kStyleTool;
    std::optional<std::string> name, logo;
    std::optional<ostrel::Rgb> primary, accent;
    std::optional<std::string> font;
    std::optional<bool> logoInCorner;
    static const AgentArgs::Fields<KitKeys>& fields() {
        static const AgentArgs::Fields<KitKeys> all = {
            field("brand_name", &KitKeys::name),     field("brand_logo", &KitKeys::logo),
            field("brand_color", &KitKeys::primary), field("brand_accent", &KitKeys::accent),
            field("brand_font", &KitKeys::font),     field("brand_logo_in_corner", &KitKeys::logoInCorner),
        };
        return all;
    }
};

// The kit with the brand keys given, in their order.
ostrel::BrandKit kitFrom(const KitKeys& k, ostrel::BrandKit kit) {
    if (k.name) kit.name = *k.name;
    if (k.logo) kit.logo = k.logo->empty() ? std::nullopt : std::optional(pictureAt(*k.logo, "No logo at "));
    if (k.primary) kit.primary = *k.primary;
    if (k.accent) kit.accent = *k.accent;
    if (k.font) kit.font = *k.font;
    if (k.logoInCorner) kit.logoInCorner = *k.logoInCorner;
    return kit;
}

std::optional<ostrel::CardBackground> cardBackground(const std::string& text) {
    if (text == "colours") return ostrel::CardBackground::colours;
    if (text == "scene") return ostrel::CardBackground::scene;
    if (text == "product") return ostrel::CardBackground::product;
    return std::nullopt;
}

// The card keys; the cards' logo is found before they are read.
struct CardKeys {
    static constexpr ostrel::AgentToolId tool = StyleKeys::kStyleTool;
    std::optional<std::string> name;
    AgentArgs::Given<bool> intro, outro;
    std::optional<std::string> tagline, outroName, outroTagline;
    std::optional<std::string> logo;
    std::optional<std::string> introStyle, outroStyle, background;  // a word they don't take leaves the cards'
    std::optional<std::vector<std::string>> features;
    std::optional<std::string> statValue, statLabel, url, outroLine;
    std::optional<double> introLength, outroLength, textSize;
    std::optional<ostrel::json::Value> logoFromRecording;  // read by LogoCut, in its words
    static const AgentArgs::Fields<CardKeys>& fields() {
        static const AgentArgs::Fields<CardKeys> all = {
            field("card_name", &CardKeys::name),
            field("intro", &CardKeys::intro),
            field("outro", &CardKeys::outro),
            field("tagline", &CardKeys::tagline),
            field("outro_name", &CardKeys::outroName),
            field("outro_tagline", &CardKeys::outroTagline),
            field("logo", &CardKeys::logo),
            field("intro_style", &CardKeys::introStyle),
            field("outro_style", &CardKeys::outroStyle),
            field("card_background", &CardKeys::background),
            field("features", &CardKeys::features),
            field("stat_value", &CardKeys::statValue),
            field("stat_label", &CardKeys::statLabel),
            field("url", &CardKeys::url),
            field("outro_line", &CardKeys::outroLine),
            field("intro_length", &CardKeys::introLength),
            field("outro_length", &CardKeys::outroLength),
            field("card_text_size", &CardKeys::textSize),
            field("logo_from_recording", &CardKeys::logoFromRecording),
        };
        return all;
    }
};

void setText(std::string& field, const std::optional<std::string>& text) {
    if (text) field = *text;
}

void setFlag(bool& field, const AgentArgs::Given<bool>& flag) {
    if (flag.value) field = *flag.value;
}

// The card keys in their order, on the cards as they stand when the change runs.
ostrel::CardSettings editedCards(ostrel::CardSettings c, const CardKeys& k, const std::optional<fs::path>& logo) {
    if (k.name) {
        c.name = *k.name;
        // Naming the app turns the cards on, unless the agent says which.
        if (!k.name->empty() && !k.intro.sent && !k.outro.sent) c.intro = c.outro = true;
    }
    setFlag(c.intro, k.intro);
    setFlag(c.outro, k.outro);
    setText(c.tagline, k.tagline);
    setText(c.outroName, k.outroName);
    setText(c.outroTagline, k.outroTagline);
    if (logo) c.logo = *logo;
    if (k.introStyle)
        if (const auto style = cardStyle(*k.introStyle)) c.introStyle = *style;
    if (k.outroStyle)
        if (const auto style = cardStyle(*k.outroStyle)) c.outroStyle = *style;
    if (k.background)
        if (const auto background = cardBackground(*k.background)) c.background = *background;
    // At most four features.
    if (k.features) c.features.assign(k.features->begin(), k.features->begin() + std::min<size_t>(k.features->size(), 4));
    setText(c.statValue, k.statValue);
    setText(c.statLabel, k.statLabel);
    setText(c.url, k.url);
    setText(c.outroLine, k.outroLine);
    const auto lengths = ostrel::CardSettings::lengths;
    if (const auto n = k.introLength) c.duration = *n <= lengths.lower ? lengths.lower : std::min(*n, lengths.upper);
    if (const auto n = k.outroLength)
        c.outroDuration = *n <= lengths.lower ? lengths.lower : std::min(*n, lengths.upper);
    // Both ends in single precision, as the field is.
    if (const auto n = k.textSize)
        c.textScale = clamped(*n, double(float(ostrel::CardSettings::textScales.lower)),
                              double(float(ostrel::CardSettings::textScales.upper)));
    return c;
}

}  // namespace

std::optional<ostrel::CardStyle> cardStyle(const std::string& text) {
    if (text == "title") return ostrel::CardStyle::title;
    if (text == "features") return ostrel::CardStyle::features;
    if (text == "stat") return ostrel::CardStyle::stat;
    if (text == "end_card" || text == "endCard") return ostrel::CardStyle::endCard;
    return std::nullopt;
}

std::vector<std::string_view> fieldKeys() { return AgentArgs::fieldKeys<BrandAsked, KitKeys, CardKeys>(); }

void readBrand(const Value& args, Features& window, StyleChanges& out) {
    const BrandAsked asked = AgentArgs::parse<BrandAsked>(args);
    const bool apply = asked.apply.value_or(false);
    const bool save = asked.save.value_or(false);
    if (!apply && !save) return;
    const ostrel::BrandKit stored = window.brand.kit();
    ostrel::BrandKit kit = kitFrom(AgentArgs::parse<KitKeys>(args), stored);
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

ostrel::Task<std::optional<CardLogo>> cardLogo(Value args, AppModel& model) {
    if (!args.is_object()) co_return std::nullopt;
    const CardKeys keys = AgentArgs::parse<CardKeys>(args);
    if (keys.logo && !keys.logo->empty()) co_return CardLogo{pictureAt(*keys.logo, "No picture at "), false};
    if (!keys.logoFromRecording) co_return std::nullopt;
    fs::path cut = co_await LogoCut::fromRecording(*keys.logoFromRecording, model);
    co_return CardLogo{std::move(cut), true};
}

void readCards(const Value& args, const std::optional<fs::path>& logo, StyleChanges& out) {
    if (!AgentArgs::sentAny<CardKeys>(args)) return;
    const CardKeys keys = AgentArgs::parse<CardKeys>(args);
    out.push_back({"Intro & Outro", [keys, logo](Features& f) {
                       const ostrel::CardSettings cards = editedCards(f.model.cards(), keys, logo);
                       if (cards != f.model.cards()) setCardSettings(f.model, cards);
                   }});
}

}  // namespace nimbalo::StyleBrandCards
