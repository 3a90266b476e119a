#include "OstrelKit/analysis/RecordedIsland.h"

#include <QImage>

#include <cmath>

#include "OstrelKit/analysis/LumaGrid.h"

namespace ostrel::RecordedIsland {

namespace {
constexpr double kDark = 0.09;
constexpr double kProbeY = 0.037;
constexpr double kLowestBottom = 0.2;
}  // namespace

std::optional<Island> find(const QImage& picture) {
    if (!(picture.width() < picture.height())) return std::nullopt;
    const auto grid = LumaGrid::make(picture);
    if (!grid) return std::nullopt;
    const auto dark = [&](double x, double y) { return grid->brightness(float(x), float(y)) < kDark; };
    if (!dark(0.5, kProbeY)) return std::nullopt;
    const double across = 1.0 / double(grid->width), down = 1.0 / double(grid->height);
    double left = 0.5, right = 0.5, top = kProbeY, bottom = kProbeY;
    while (left > 0 && dark(left - across, kProbeY)) left -= across;
    while (right < 1 && dark(right + across, kProbeY)) right += across;
    while (top > 0 && dark(0.5, top - down)) top -= down;
    while (bottom < kLowestBottom && dark(0.5, bottom + down)) bottom += down;
    const double width = right - left, height = bottom - top;
    const bool fits = width >= 0.2 && width <= 0.42 && top > 0.004 && height >= 0.02 && height <= 0.07 &&
                      std::abs((left + right) / 2 - 0.5) <= 0.02 &&
                      2 * height * double(grid->height) < width * double(grid->width);
    if (!fits) return std::nullopt;
    return Island{float(width), float(height), float((top + bottom) / 2)};
}

}  // namespace ostrel::RecordedIsland
