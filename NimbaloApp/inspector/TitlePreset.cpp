#include "NimbaloApp/inspector/TitlePreset.h"

#include <cmath>

namespace nimbalo {

namespace {

using ostrel::Title;
using ostrel::TitleBackground;
using ostrel::TitleWeight;

// Strictly closer than 0.002, in the title's own precision.
bool presetSizeNear(float size, float target) { return std::fabs(size - target) < 0.002f; }

TitlePreset plainRole(std::string name, TitleWeight weight, float size) {
    return {std::move(name),
            [weight, size](Title& t) {
                t.weight = weight;
                t.size = size;
                t.background = TitleBackground::none;
                t.shadow = true;
            },
            [weight, size](const Title& t) {
                return t.weight == weight && presetSizeNear(t.size, size) && t.background == TitleBackground::none;
            }};
}

// A backed role matches whatever the weight.
TitlePreset backedRole(std::string name, TitleWeight weight, float size, TitleBackground backing) {
    return {std::move(name),
            [weight, size, backing](Title& t) {
                t.weight = weight;
                t.size = size;
                t.background = backing;
                t.shadow = false;
            },
            [size, backing](const Title& t) { return t.background == backing && presetSizeNear(t.size, size); }};
}

}  // namespace

const std::vector<TitlePreset>& TitlePreset::all() {
    static const std::vector<TitlePreset> presets{
        plainRole("Headline", TitleWeight::bold, 0.075f),
        plainRole("Big Statement", TitleWeight::heavy, 0.12f),
        plainRole("Subtitle", TitleWeight::regular, 0.045f),
        backedRole("Caption", TitleWeight::semibold, 0.035f, TitleBackground::pill),
        backedRole("Label", TitleWeight::bold, 0.04f, TitleBackground::box),
    };
    return presets;
}

const TitlePreset* TitlePreset::matching(const ostrel::Title& title) {
    for (const auto& preset : all())
        if (preset.matches(title)) return &preset;
    return nullptr;
}

std::string TitlePreset::shownName(const ostrel::Title& title) {
    const TitlePreset* preset = matching(title);
    return preset ? preset->name : "Custom";
}

}  // namespace nimbalo
