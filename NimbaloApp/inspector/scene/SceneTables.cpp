#include "NimbaloApp/inspector/scene/SceneTables.h"

#include <algorithm>
#include <cmath>

namespace nimbalo::SceneTables {

using M = ostrel::BackgroundMotion;

const std::vector<KindRow>& kinds() {
    static const std::vector<KindRow> rows{{BackgroundKind::media, "Media"},
                                           {BackgroundKind::colour, "Colour"},
                                           {BackgroundKind::gradient, "Gradient"},
                                           {BackgroundKind::clear, "Clear"}};
    return rows;
}

const std::vector<NamedColour>& solids() {
    static const std::vector<NamedColour> rows{
        {"White", {1, 1, 1}},          {"Paper", {0.96f, 0.96f, 0.97f}},   {"Mist", {0.88f, 0.89f, 0.91f}},
        {"Stone", {0.56f, 0.56f, 0.58f}}, {"Charcoal", {0.11f, 0.11f, 0.12f}}, {"Black", {0, 0, 0}},
        {"Navy", {0.06f, 0.1f, 0.24f}},  {"Blue", {0.04f, 0.52f, 1}},       {"Indigo", {0.37f, 0.36f, 0.9f}},
        {"Purple", {0.75f, 0.35f, 0.95f}}, {"Pink", {1, 0.22f, 0.37f}},      {"Orange", {1, 0.62f, 0.04f}},
        {"Yellow", {1, 0.84f, 0.04f}},   {"Green", {0.19f, 0.82f, 0.35f}},
    };
    return rows;
}

const std::vector<GradientPreset>& gradients() {
    static const std::vector<GradientPreset> rows{
        {"Indigo", {0.36f, 0.42f, 0.98f}, {0.09f, 0.07f, 0.25f}},
        {"Sunset", {1, 0.62f, 0.36f}, {0.85f, 0.22f, 0.45f}},
        {"Ocean", {0.2f, 0.65f, 0.95f}, {0.05f, 0.18f, 0.45f}},
        {"Mint", {0.62f, 0.95f, 0.82f}, {0.1f, 0.52f, 0.52f}},
        {"Lavender", {0.86f, 0.8f, 1}, {0.48f, 0.38f, 0.85f}},
        {"Peach", {1, 0.87f, 0.76f}, {0.97f, 0.55f, 0.55f}},
        {"Graphite", {0.3f, 0.31f, 0.35f}, {0.07f, 0.07f, 0.09f}},
        {"Forest", {0.45f, 0.75f, 0.42f}, {0.06f, 0.25f, 0.18f}},
        {"Candy", {1, 0.56f, 0.8f}, {0.55f, 0.35f, 1}},
        {"Dawn", {0.98f, 0.92f, 0.8f}, {0.55f, 0.7f, 0.92f}},
        {"Ember", {0.98f, 0.42f, 0.2f}, {0.25f, 0.03f, 0.08f}},
    };
    return rows;
}

const std::vector<PatternRow>& patterns() {
    using P = ostrel::BackgroundPattern;
    static const std::vector<PatternRow> rows{{P::dots, "Dots"},     {P::grid, "Grid"},
                                              {P::lines, "Lines"},   {P::checks, "Checks"},
                                              {P::diagonal, "Diagonal Stripes"}, {P::waves, "Waves"}};
    return rows;
}

std::string title(ostrel::BackgroundPattern pattern) {
    for (const auto& row : patterns())
        if (row.pattern == pattern) return row.title;
    return {};
}

const MotionRow& motion(ostrel::BackgroundMotion kind) {
    static const std::vector<MotionRow> rows{
        {M::none, "", "", ""},
        {M::aurora, "Aurora", "aqi.medium", "Soft fields of the background's colours drifting and blending."},
        {M::sweep, "Light Sweep", "line.diagonal", "A soft band of light crossing the frame now and then."},
        {M::orbs, "Orbs", "bubbles.and.sparkles",
         "Out-of-focus orbs floating up; nearer ones move more with the camera."},
        {M::silk, "Silk", "water.waves",
         "Folds of satin in the background's colours, rolling slowly, a sheen on the crests."},
        {M::flow, "Flow", "swirl.circle.righthalf.filled",
         "The background's colours marbling into each other like slow ink."},
        {M::rays, "Rays", "rays", "Soft beams of light fanning down from above, slowly turning."},
        {M::horizon, "Horizon", "perspective", "A glowing grid floor running to a horizon, gliding towards you."},
    };
    const auto i = static_cast<size_t>(kind);
    return i < rows.size() ? rows[i] : rows[0];
}

const std::vector<ostrel::BackgroundMotion>& choices() {
    static const std::vector<M> order{M::aurora, M::silk, M::flow, M::sweep, M::rays, M::orbs, M::horizon};
    return order;
}

bool goesOverPictures(ostrel::BackgroundMotion kind) {
    return kind == M::sweep || kind == M::rays || kind == M::orbs || kind == M::horizon;
}

const std::vector<BlendRow>& blends() {
    using B = ostrel::BackgroundBlend;
    static const std::vector<BlendRow> rows{
        {B::multiply, "Multiply", "Multiply: deepens the photo with a rich colour wash"},
        {B::screen, "Screen", "Screen: lifts the shadows for an airy, pastel look"},
        {B::overlay, "Overlay", "Overlay: boosts contrast while tinting the midtones"},
        {B::softLight, "Soft", "Soft Light: gentle studio colour grading"},
        {B::color, "Colour", "Colour: monochrome duotone keeping the photo's light and dark"},
    };
    return rows;
}

std::string title(ostrel::BackgroundBlend blend) {
    for (const auto& row : blends())
        if (row.blend == blend) return row.title;
    return {};
}

// A sum that is not a number compares false: never close.
bool close(const ostrel::Rgb& a, const ostrel::Rgb& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.03f;
}

}  // namespace nimbalo::SceneTables
