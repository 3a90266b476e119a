#pragma once
// The layout that wraps the channel chips onto as many lines as the width
// needs: items keep their ideal sizes and go left to right; an item that
// would cross the width starts a new line unless it is the first on its
// line. Keeps nothing between passes. Plain values, any thread.
#include <QSizeF>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace nimbalo {

struct FlowLine {
    std::vector<std::pair<size_t, double>> items;  // item index and x offset
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const FlowLine&) const = default;
};

namespace FlowRow {
// The lines of items of these ideal sizes in `width`, `spacing` between
// items and between lines.
std::vector<FlowLine> arrange(const std::vector<QSizeF>& sizes, double width, double spacing);
// The size for a proposed width (none: unlimited): the width proposed, else
// the widest line's; the last line's bottom as height; 0 × 0 without lines.
QSizeF size(const std::vector<QSizeF>& sizes, std::optional<double> width, double spacing);
}  // namespace FlowRow

}  // namespace nimbalo
