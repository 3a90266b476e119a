#include "NimbaloApp/canvas/PreviewCanvasPoints.h"

#include "OstrelKit/preview/Preview.h"

namespace nimbalo {

std::optional<float> PreviewCanvasPoints::focusAt(float x, float y) {
    const auto c = controller_.lock();
    return c ? c->focusAt(x, y) : std::nullopt;
}

std::optional<CanvasPoints::Point> PreviewCanvasPoints::screenPoint(double x, double y) {
    const auto c = controller_.lock();
    if (!c) return std::nullopt;
    const auto p = c->screenPoint(x, y);
    if (!p) return std::nullopt;
    return Point{p->first, p->second};
}

std::optional<CanvasPoints::Point> PreviewCanvasPoints::framePoint(double at, double x, double y) {
    const auto c = controller_.lock();
    if (!c) return std::nullopt;
    // The controller asks for content time: the timeline time past the trim start.
    const auto p = c->framePoint(at - c->trimStart(), float(x), float(y));
    if (!p) return std::nullopt;
    return Point{p->x, p->y};
}

}  // namespace nimbalo
