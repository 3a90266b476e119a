#include "NimbaloApp/posing/PreviewPosingPoints.h"

#include "OstrelKit/preview/Preview.h"

namespace nimbalo {

std::optional<QPointF> PreviewPosingPoints::framePoint(double x, double y) {
    const auto c = controller_.lock();
    if (!c) return std::nullopt;
    const auto p = c->framePoint(float(x), float(y));
    if (!p) return std::nullopt;
    return QPointF(p->x, p->y);
}

std::optional<QPointF> PreviewPosingPoints::extraFramePoint(const ostrel::Uuid& track, double x, double y) {
    const auto c = controller_.lock();
    if (!c) return std::nullopt;
    const auto p = c->extraFramePoint(track, float(x), float(y));
    if (!p) return std::nullopt;
    return QPointF(p->x, p->y);
}

std::optional<QPointF> PreviewPosingPoints::framePointAt(double time, double x, double y) {
    const auto c = controller_.lock();
    if (!c) return std::nullopt;
    const auto p = c->framePoint(time, float(x), float(y));
    if (!p) return std::nullopt;
    return QPointF(p->x, p->y);
}

}  // namespace nimbalo
