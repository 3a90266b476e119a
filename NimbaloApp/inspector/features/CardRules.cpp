#include "NimbaloApp/inspector/features/CardRules.h"

#include <QPropertyNotifier>

#include <utility>

#include "NimbaloApp/editing/cards/CardEdits.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::cardrules {

using ostrel::CardKind;
using ostrel::CardSettings;
using ostrel::CardStyle;

namespace {

bool isIntro(CardKind kind) { return kind == CardKind::intro; }

std::string CardSettings::*nameOf(CardKind kind) { return isIntro(kind) ? &CardSettings::name : &CardSettings::outroName; }
std::string CardSettings::*lineOf(CardKind kind) {
    return isIntro(kind) ? &CardSettings::tagline : &CardSettings::outroTagline;
}

}  // namespace

std::optional<WordsField> firstEmpty(const CardSettings& cards, CardKind kind) {
    const std::string name = isIntro(kind) ? cards.name : cards.outroHeadline();
    if (name.empty()) return WordsField::name;
    if ((cards.*lineOf(kind)).empty()) return WordsField::line;
    return std::nullopt;
}

std::optional<WordsField> takeFocus(AppModel& model, CardKind kind) {
    if (model.window().cardToFocus() != kind) return std::nullopt;
    model.window().setCardToFocus(std::nullopt);
    return firstEmpty(model.cards(), kind);
}

std::string kindName(CardKind kind) { return isIntro(kind) ? "intro" : "outro"; }

std::string hint(CardStyle style, CardKind kind) {
    std::string start;
    switch (style) {
        case CardStyle::stat: start = "Type a number to show the "; break;
        case CardStyle::features: start = "Type a feature to show the "; break;
        case CardStyle::title:
        case CardStyle::endCard: start = "Type a name or choose a logo to show the "; break;
    }
    return start + kindName(kind) + ".";
}

std::string lineLabel(CardKind kind) { return isIntro(kind) ? "Tagline" : "Call to action"; }

std::string namePrompt(const CardSettings& cards, CardKind kind) {
    return isIntro(kind) || cards.name.empty() ? "App name" : cards.name;
}

std::string linePrompt(CardKind kind) { return isIntro(kind) ? "What it does (optional)" : "Download on the App Store"; }

std::string lengthHelp(CardKind kind) {
    return isIntro(kind) ? "How long the intro plays; its last half second dissolves into the video"
                         : "How long the outro plays, from when it starts to arrive";
}

std::string switchHelp(CardKind kind) {
    return isIntro(kind) ? "A card with your app's name before the video. The video starts as it leaves."
                         : "A closing card after the video, with what to do next. It arrives over the video's last moment.";
}

namespace {

// The cards as last heard, and what to do when they change.
struct Follower {
    CardSettings last;
    QPropertyNotifier notifier;
};

std::shared_ptr<void> follow(AppModel& model, std::function<void(const CardSettings&, const CardSettings&)> changed) {
    auto f = std::make_shared<Follower>();
    f->last = model.cards();
    AppModel* m = &model;
    Follower* raw = f.get();
    f->notifier = model.bindableCards().addNotifier([m, raw, changed = std::move(changed)] {
        const CardSettings before = std::exchange(raw->last, m->cards());
        changed(before, raw->last);
    });
    return f;
}

}  // namespace

std::shared_ptr<void> followLook(AppModel& model) {
    AppModel* m = &model;
    return follow(model, [m](const CardSettings& a, const CardSettings& b) {
        if (!looksMoved(a, b)) return;
        if (const auto kind = cardInView(*m)) showCard(*m, *kind);
    });
}

std::shared_ptr<void> followWords(AppModel& model, CardKind kind) {
    AppModel* m = &model;
    return follow(model, [m, kind](const CardSettings& a, const CardSettings& b) {
        if (wordsDiffer(a, b, kind)) showCard(*m, kind);
    });
}

Binding<CardSettings> cards(AppModel& model) { return cardsBinding(model); }

Binding<std::string> name(AppModel& model, CardKind kind) { return field(model, nameOf(kind)); }
Binding<std::string> line(AppModel& model, CardKind kind) { return field(model, lineOf(kind)); }

Binding<float> length(AppModel& model, CardKind kind) {
    double CardSettings::*member = isIntro(kind) ? &CardSettings::duration : &CardSettings::outroDuration;
    return cards(model).map<float>([member](const CardSettings& c) { return float(c.*member); },
                                   [member](CardSettings& c, const float& v) { c.*member = double(v); });
}

bool wordsDiffer(const CardSettings& a, const CardSettings& b, CardKind kind) {
    return a.*nameOf(kind) != b.*nameOf(kind) || a.*lineOf(kind) != b.*lineOf(kind);
}

std::string featureLine(const std::vector<std::string>& lines, size_t i) { return i < lines.size() ? lines[i] : ""; }

std::vector<std::string> withFeatureLine(std::vector<std::string> lines, size_t i, const std::string& text) {
    while (lines.size() <= i) lines.emplace_back();
    lines[i] = text;
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

Binding<std::string> featureField(AppModel& model, CardKind kind, size_t i) {
    AppModel* m = &model;
    const auto all = cards(model);
    return Binding<std::string>([all, i] { return featureLine(all.get().features, i); },
                                [m, all, kind, i](const std::string& text) {
                                    auto c = all.get();
                                    c.features = withFeatureLine(std::move(c.features), i, text);
                                    all.set(c);
                                    showCard(*m, kind);
                                },
                                [all](std::function<void()> changed) { return all.watch(std::move(changed)); });
}

ostrel::CardColors customColours(const std::vector<ostrel::Rgb>& palette) {
    if (palette.size() == 2) return {palette[0], palette[1]};
    return kDefaultColours;
}

Binding<bool> customSwitch(AppModel& model) {
    AppModel* m = &model;
    return cards(model).map<bool>([](const CardSettings& c) { return c.colors.has_value(); },
                                  [m](CardSettings& c, const bool& on) {
                                      if (on) {
                                          // The palette as the preview holds it at this moment.
                                          c.colors = customColours(m->query().palette());
                                      } else {
                                          c.colors.reset();
                                      }
                                  });
}

const std::vector<PickerItem<ostrel::TextAnim>>& logoArrivals() {
    using ostrel::TextAnim;
    static const std::vector<PickerItem<TextAnim>> items{
        {TextAnim::pop, "Pop"},     {TextAnim::rise, "Rise"}, {TextAnim::fade, "Fade"},   {TextAnim::orbit, "Orbit"},
        {TextAnim::swoop, "Swoop"}, {TextAnim::zoom, "Zoom"}, {TextAnim::swing, "Twist"},
    };
    return items;
}

const std::vector<PickerItem<ostrel::CardLayout>>& layouts() {
    using ostrel::CardLayout;
    static const std::vector<PickerItem<CardLayout>> items = [] {
        std::vector<PickerItem<CardLayout>> out;
        for (const auto l : {CardLayout::logoTop, CardLayout::logoLeft, CardLayout::logoRight, CardLayout::textOnly})
            out.push_back({l, std::string(ostrel::title(l))});
        return out;
    }();
    return items;
}

const std::vector<SegmentItem<ostrel::CardBackground>>& backgrounds() {
    using ostrel::CardBackground;
    static const std::vector<SegmentItem<CardBackground>> items = [] {
        std::vector<SegmentItem<CardBackground>> out;
        for (const auto b : {CardBackground::colours, CardBackground::scene, CardBackground::product})
            out.push_back({b, std::string(ostrel::name(b)), "", 0});
        return out;
    }();
    return items;
}

const std::vector<PickerItem<CardStyle>>& styles() {
    static const std::vector<PickerItem<CardStyle>> items = [] {
        std::vector<PickerItem<CardStyle>> out;
        for (const auto s : {CardStyle::title, CardStyle::features, CardStyle::stat, CardStyle::endCard})
            out.push_back({s, std::string(ostrel::name(s))});
        return out;
    }();
    return items;
}

bool looksMoved(const CardSettings& a, const CardSettings& b) {
    return a.logo != b.logo || a.layout != b.layout || a.colors != b.colors || a.font != b.font ||
           a.textScale != b.textScale;
}

}  // namespace nimbalo::cardrules
