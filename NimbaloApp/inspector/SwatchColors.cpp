#include "NimbaloApp/inspector/SwatchColors.h"

#include <cmath>

namespace nimbalo {

namespace SwatchColors {

std::vector<ostrel::Rgb> rowPalette(const std::vector<ostrel::Rgb>& picked) {
    std::vector<ostrel::Rgb> out{{1, 1, 1}, {0, 0, 0}};
    out.insert(out.end(), picked.begin(), picked.end());
    return out;
}

bool matches(const ostrel::Rgb& chip, const ostrel::Rgb& chosen) {
    const float d = std::fabs(chip.r - chosen.r) + std::fabs(chip.g - chosen.g) + std::fabs(chip.b - chosen.b);
    return d < 0.03f;
}

std::string chipName(const std::string& spoken, size_t k) {
    if (k == 0) return spoken + ": white";
    if (k == 1) return spoken + ": black";
    return spoken + ": from the video";
}

QColor color(const ostrel::Rgb& rgb) {
    // Channels are held to 0...1 (NaN to 0) only for the screen; the stored
    // value keeps what it has.
    const auto channel = [](float v) { return std::isfinite(v) ? std::fmin(std::fmax(v, 0.0f), 1.0f) : 0.0f; };
    return QColor::fromRgbF(channel(rgb.r), channel(rgb.g), channel(rgb.b), 1.0f);
}

ostrel::Rgb rgb(const QColor& color) {
    if (!color.isValid()) return {1, 1, 1};
    if (color.spec() == QColor::ExtendedRgb) {
        const float r = color.redF(), g = color.greenF(), b = color.blueF();
        const auto inside = [](float v) { return std::isfinite(v) && v >= 0 && v <= 1; };
        if (!inside(r) || !inside(g) || !inside(b)) return {1, 1, 1};
        return {r, g, b};
    }
    const QColor c = color.toRgb();
    return {c.redF(), c.greenF(), c.blueF()};
}

Strip strip(size_t count) { return {count == 0, count, count == 2}; }

}  // namespace SwatchColors

}  // namespace nimbalo
