#include "NimbaloApp/posing/PreviewPosingPoints.h"

namespace nimbalo {

namespace {

std::optional<QPointF> pointOf(const std::optional<ostrel::Point>& p) {
    if (!p) return std::nullopt;
    return QPointF(p->x, p->y);
}

}  // namespace

std::optional<QPointF> PreviewPosingPoints::framePoint(double x, double y) {
    return pointOf(preview_.framePointAtPlayhead(float(x), float(y)));
}

std::optional<QPointF> PreviewPosingPoints::extraFramePoint(const ostrel::Uuid& track, double x, double y) {
    return pointOf(preview_.extraFramePoint(track, float(x), float(y)));
}

std::optional<QPointF> PreviewPosingPoints::framePointAt(double time, double x, double y) {
    return pointOf(preview_.framePoint(time, float(x), float(y)));
}

}  // namespace nimbalo
