#include "NimbaloApp/keyframes/FlowRow.h"

#include <algorithm>
#include <limits>

namespace nimbalo::FlowRow {

std::vector<FlowLine> arrange(const std::vector<QSizeF>& sizes, double width, double spacing) {
    std::vector<FlowLine> lines;
    FlowLine line;
    double x = 0;
    double y = 0;
    double h = 0;
    const auto close = [&] {
        line.y = y;
        line.width = x - spacing;
        line.height = h;
        lines.push_back(std::move(line));
        line = {};
    };
    for (size_t i = 0; i < sizes.size(); ++i) {
        const double w = sizes[i].width();
        if (x > 0 && x + w > width) {
            close();
            y += h + spacing;
            x = 0;
            h = 0;
        }
        line.items.emplace_back(i, x);
        h = std::max(h, sizes[i].height());
        x += w + spacing;
    }
    if (!sizes.empty()) close();
    return lines;
}

QSizeF size(const std::vector<QSizeF>& sizes, std::optional<double> width, double spacing) {
    const auto lines = arrange(sizes, width.value_or(std::numeric_limits<double>::infinity()), spacing);
    if (lines.empty()) return {width.value_or(0), 0};
    double widest = 0;
    for (const auto& l : lines) widest = std::max(widest, l.width);
    return {width.value_or(widest), lines.back().y + lines.back().height};
}

}  // namespace nimbalo::FlowRow
