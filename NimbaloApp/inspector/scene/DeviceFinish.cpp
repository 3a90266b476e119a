#include "NimbaloApp/inspector/scene/DeviceFinish.h"

#include <algorithm>
#include <array>

#include "NimbaloApp/inspector/SwatchColors.h"

namespace nimbalo::DeviceFinishes {

namespace {

struct ColourRow {
    ostrel::DeviceColor color;
    const char* name;
    ostrel::Rgb chip;
};

using C = ostrel::DeviceColor;

// In the engine's case order.
constexpr std::array<ColourRow, 13> kColours{{
    {C::silver, "Silver", {0.85f, 0.85f, 0.86f}},
    {C::black, "Black", {0.16f, 0.16f, 0.18f}},
    {C::blue, "Blue", {0.60f, 0.68f, 0.82f}},
    {C::orange, "Orange", {0.93f, 0.50f, 0.24f}},
    {C::burgundy, "Burgundy", {0.42f, 0.15f, 0.21f}},
    {C::glacier, "Glacier", {0.72f, 0.79f, 0.86f}},
    {C::obsidian, "Obsidian", {0.19f, 0.21f, 0.21f}},
    {C::porcelain, "Porcelain", {0.89f, 0.86f, 0.81f}},
    {C::moonstone, "Moonstone", {0.47f, 0.52f, 0.58f}},
    {C::jade, "Jade", {0.77f, 0.84f, 0.77f}},
    {C::cobaltViolet, "Cobalt Violet", {0.36f, 0.32f, 0.53f}},
    {C::silverShadow, "Silver Shadow", {0.67f, 0.68f, 0.70f}},
    {C::white, "White", {0.93f, 0.93f, 0.92f}},
}};

const ColourRow& row(C color) {
    for (const auto& r : kColours)
        if (r.color == color) return r;
    return kColours[0];
}

// The neutral chip of a finish without a frame colour.
QColor plainGrey() { return QColor::fromRgbF(0.16f, 0.16f, 0.16f, 1); }

}  // namespace

std::string name(C color) { return row(color).name; }
ostrel::Rgb chip(C color) { return row(color).chip; }

std::vector<SwatchItem<DeviceFinish>> swatches(const Row& r) {
    std::vector<SwatchItem<DeviceFinish>> out;
    if (!r.hasFrameColours) {
        out.push_back({DeviceFinish::plain(), "As Modelled", plainGrey()});
    } else if (r.flat) {
        out.push_back({DeviceFinish::plain(), "Plain", plainGrey()});
    } else {
        std::vector<C> colors = r.colors;
        if (r.current.kind == DeviceFinish::Kind::frame &&
            std::find(colors.begin(), colors.end(), r.current.color) == colors.end())
            colors.push_back(r.current.color);
        for (C c : colors) out.push_back({DeviceFinish::frame(c), name(c), SwatchColors::color(chip(c))});
    }
    out.push_back({DeviceFinish::clay(), "Clay", SwatchColors::color(r.clayRgb)});
    return out;
}

}  // namespace nimbalo::DeviceFinishes
