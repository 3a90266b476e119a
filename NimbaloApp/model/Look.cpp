#include "NimbaloApp/model/Look.h"

#include <cmath>

#include "OstrelKit/records/MotionPresetInfo.h"

namespace nimbalo {

namespace {

using Mode = ostrel::BackgroundMode;
using Colours = std::pair<ostrel::Rgb, ostrel::Rgb>;

Look builtIn(const char* name, const char* summary, Mode background, std::optional<Colours> colors,
             std::function<void(ostrel::Style&)> adjust) {
    Look look;
    look.name = name;
    look.summary = summary;
    look.background = background;
    look.colors = colors;
    look.adjust = std::move(adjust);
    return look;
}

std::vector<Look> makeBuiltInLooks() {
    return {
        builtIn("Studio", "Your recording's colours, a soft key light from the upper left.", Mode::auto_,
                std::nullopt, nullptr),
        builtIn("Daylight", "Bright, airy and calm: a pale background with a very soft shadow.", Mode::solid,
                Colours{{0.95f, 0.95f, 0.97f}, {0.95f, 0.95f, 0.97f}},
                [](ostrel::Style& s) {
                    s.shadowSoftness = 0.95f;
                    s.shadowOpacity = 0.4f;
                    s.lightAngleDeg = -10;
                }),
        builtIn("Dramatic", "A low, hard light and a deep shadow.", Mode::gradient,
                Colours{{0.16f, 0.16f, 0.22f}, {0.02f, 0.02f, 0.04f}},
                [](ostrel::Style& s) {
                    s.shadowSoftness = 0.2f;
                    s.shadowOpacity = 1.0f;
                    s.lightAngleDeg = -65;
                }),
        builtIn("Floating", "The device hovers over a wide, diffuse shadow.", Mode::auto_, std::nullopt,
                [](ostrel::Style& s) {
                    s.shadowSoftness = 1.0f;
                    s.shadowOpacity = 0.55f;
                    if (s.deviceScale > 0.7f) s.deviceScale = 0.7f;  // never raises it
                }),
        builtIn("Mirror", "A dark stage with a glossy floor reflection.", Mode::gradient,
                Colours{{0.17f, 0.17f, 0.18f}, {0, 0, 0}},
                [](ostrel::Style& s) {
                    s.reflection = 0.7f;
                    s.shadowSoftness = 0.6f;
                    s.shadowOpacity = 0.8f;
                }),
        builtIn("Mockup", "A flat, matte bezel, like a 2D mockup.", Mode::solid, Colours{{1, 1, 1}, {1, 1, 1}},
                [](ostrel::Style& s) {
                    s.flat = true;
                    s.shadowSoftness = 0.7f;
                    s.shadowOpacity = 0.35f;
                }),
        builtIn("Stage", "A plain dark studio, a soft light on the floor under the device.", Mode::gradient,
                Colours{{0.07f, 0.07f, 0.075f}, {0.02f, 0.02f, 0.022f}},
                [](ostrel::Style& s) {
                    s.shadowBelow = true;
                    s.shadowTinted = true;
                    s.shadowTint = {0.9f, 0.92f, 1.0f};
                    s.shadowSoftness = 0.4f;
                    s.shadowOpacity = 0.09f;
                    s.shadowDistance = 0.65f;
                }),
    };
}

}  // namespace

const std::vector<Look>& Look::all() {
    static const std::vector<Look> table = makeBuiltInLooks();  // thread-safe on first use
    return table;
}

ostrel::Style Look::style(const ostrel::Style& from) const {
    const ostrel::Style& d = ostrel::defaultStyle();
    ostrel::Style s = from;
    s.cornerRadius = d.cornerRadius;
    s.shadowSoftness = d.shadowSoftness;
    s.shadowOpacity = d.shadowOpacity;
    s.lightAngleDeg = d.lightAngleDeg;
    s.reflection = d.reflection;
    s.flat = d.flat;
    s.shadowBelow = d.shadowBelow;
    s.shadowDistance = d.shadowDistance;
    s.shadowTinted = d.shadowTinted;
    s.shadowTint = d.shadowTint;
    s.stage = d.stage;
    if (adjust) adjust(s);
    return s;
}

ostrel::Rgb rgb(const ModelColor& c) {
    if (!std::isfinite(c.red) || !std::isfinite(c.green) || !std::isfinite(c.blue)) return {1, 1, 1};
    return {static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue)};
}

}  // namespace nimbalo
