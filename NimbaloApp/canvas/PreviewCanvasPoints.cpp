#include "NimbaloApp/canvas/PreviewCanvasPoints.h"

namespace nimbalo {

std::optional<float> PreviewCanvasPoints::focusAt(float x, float y) { return preview_.focusAt(x, y); }

std::optional<CanvasPoints::Point> PreviewCanvasPoints::screenPoint(double x, double y) {
    const auto p = preview_.screenPointAtPlayhead(x, y);
    if (!p) return std::nullopt;
    return Point{p->x, p->y};
}

std::optional<CanvasPoints::Point> PreviewCanvasPoints::framePoint(double at, double x, double y) {
    // The preview asks for content time: the timeline time past the trim start.
    const auto p = preview_.framePoint(at - preview_.trimStart(), float(x), float(y));
    if (!p) return std::nullopt;
    return Point{p->x, p->y};
}

}  // namespace nimbalo
