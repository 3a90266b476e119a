// The five caption looks, each set with one click.
#include <optional>

#include "OstrelKit/timeline/CaptionTrack.h"

namespace ostrel {

namespace {

struct Look {
    std::string_view title;
    const char* font;
    TitleWeight weight;
    float size;
    Rgb textColor;
    Rgb highlightColor;
    bool highlightWords;
    TitleBackground background;
    std::optional<Rgb> backgroundColor;  // none keeps the user's plate colour
    bool stroke;
    bool shadow;
    TextAnim anim;
    bool uppercase;
};

const Look& look(CaptionPreset preset) {
    using W = TitleWeight;
    using B = TitleBackground;
    static const Look looks[] = {
        {"Bold Pop", "SF Pro Rounded", W::heavy, 0.052f, {1, 1, 1}, {1, 0.84f, 0.18f}, true, B::none,
         std::nullopt, true, true, TextAnim::pop, false},
        {"Clean Pill", "SF Pro", W::semibold, 0.042f, {1, 1, 1}, {0.45f, 0.78f, 1}, true, B::pill,
         Rgb{0.06f, 0.06f, 0.08f}, false, false, TextAnim::fade, false},
        {"Editorial", "New York", W::semibold, 0.044f, {0.98f, 0.97f, 0.94f}, {1, 0.82f, 0.42f}, false, B::none,
         std::nullopt, false, true, TextAnim::rise, false},
        {"Outline", "SF Pro", W::heavy, 0.056f, {1, 1, 1}, {0.35f, 0.95f, 0.55f}, true, B::none, std::nullopt,
         true, true, TextAnim::pop, true},
        {"Minimal", "SF Pro", W::medium, 0.034f, {0.95f, 0.95f, 0.97f}, {1, 1, 1}, false, B::box,
         Rgb{0.04f, 0.04f, 0.05f}, false, false, TextAnim::fade, false},
    };
    return looks[size_t(preset)];
}

}  // namespace

std::string_view title(CaptionPreset preset) { return look(preset).title; }

void apply(CaptionPreset preset, CaptionStyle& s) {
    const Look& l = look(preset);
    s.preset = preset;
    s.font = l.font;
    s.weight = l.weight;
    s.size = l.size;
    s.textColor = l.textColor;
    s.highlightColor = l.highlightColor;
    s.highlightWords = l.highlightWords;
    s.background = l.background;
    if (l.backgroundColor) s.backgroundColor = *l.backgroundColor;
    s.stroke = l.stroke;
    s.shadow = l.shadow;
    s.anim = l.anim;
    s.uppercase = l.uppercase;
}

}  // namespace ostrel
