#include "OstrelKit/simulator/TapOutcomes.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

#include "OstrelKit/analysis/LumaGrid.h"

namespace ostrel::TapOutcomes {

namespace {

constexpr int kCells = columns * rows;
constexpr double kChange = 0.08;

using Values = std::array<float, kCells>;

std::optional<Values> gridValues(const QImage& picture) {
    const auto grid = LumaGrid::make(picture);
    if (!grid) return std::nullopt;
    Values out{};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            out[size_t(r * columns + c)] = float(grid->luminance((float(c) + 0.5f) / columns, (float(r) + 0.5f) / rows));
    return out;
}

}  // namespace

std::optional<Changed> changed(const QImage& before, const std::vector<QImage>& after) {
    const auto base = gridValues(before);
    if (!base) return std::nullopt;
    std::array<bool, kCells> marked{};
    for (const QImage& picture : after) {
        const auto values = gridValues(picture);
        if (!values) continue;
        for (size_t i = 0; i < size_t(kCells); ++i)
            if (std::fabs((*values)[i] - (*base)[i]) > kChange) marked[i] = true;
    }
    const int n = int(std::count(marked.begin(), marked.end(), true));
    if (double(n) / kCells < 0.01) return std::nullopt;

    std::array<int, rows> perRow{};
    std::array<int, columns> perColumn{};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (marked[size_t(r * columns + c)]) ++perRow[size_t(r)], ++perColumn[size_t(c)];
    // An edge needs k marks in its line, so a few scattered cells never stretch the box.
    const int k = 3 * n >= 200 ? 3 * n / 100 : 2;
    auto span = [k](const auto& counts) -> std::optional<std::pair<int, int>> {
        int first = -1, last = -1;
        for (int i = 0; i < int(counts.size()); ++i)
            if (counts[size_t(i)] >= k) {
                if (first < 0) first = i;
                last = i;
            }
        if (first < 0) return std::nullopt;
        return std::pair{first, last};
    };
    const auto ys = span(perRow), xs = span(perColumn);
    if (!ys || !xs) return std::nullopt;
    return Changed{{double(xs->first) / columns, double(ys->first) / rows, double(xs->second - xs->first + 1) / columns,
                    double(ys->second - ys->first + 1) / rows},
                   double(n) / kCells};
}

bool leavesOut(const Rect& rect, const Rect& view) {
    const double area = rect.width * rect.height;
    if (!(area > 0)) return false;
    const double w = std::max(0.0, std::min(rect.x + rect.width, view.x + view.width) - std::max(rect.x, view.x));
    const double h = std::max(0.0, std::min(rect.y + rect.height, view.y + view.height) - std::max(rect.y, view.y));
    return (area - w * h) / area >= 1.0 / 3;
}

}  // namespace ostrel::TapOutcomes
