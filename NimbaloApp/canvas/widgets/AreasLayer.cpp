#include "NimbaloApp/canvas/widgets/AreasLayer.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

#include "NimbaloApp/canvas/widgets/CanvasLook.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

namespace {

// An outline drag starts after 1 pt; a handle's at once.
constexpr double kOutlineSlop = 1;

QPolygonF outline(const std::array<QPointF, 4>& c) { return QPolygonF({c[0], c[1], c[2], c[3]}); }

}  // namespace

AreasLayer::AreasLayer(Features& features, CanvasPoints* points, CursorStack* cursors)
    : features_(features), points_(points), open_(cursors, Qt::OpenHandCursor), cross_(cursors, Qt::CrossCursor) {}

std::optional<CanvasAreas::Area> AreasLayer::area() const { return CanvasAreas::current(features_.model); }

std::optional<std::array<QPointF, 4>> AreasLayer::corners(QSizeF size) const {
    const auto a = area();
    if (!a) return std::nullopt;
    return CanvasAreas::corners(a->rect, points_, features_.model.query().time(), size);
}

void AreasLayer::paint(QPainter& painter, QSizeF size) const {
    const auto a = area();
    if (!a) return;
    const auto c = CanvasAreas::corners(a->rect, points_, features_.model.query().time(), size);
    if (!c) return;
    const QColor colour = a->zoom ? CanvasLook::accent() : CanvasLook::pink();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addPolygon(outline(*c));
    path.closeSubpath();
    painter.fillPath(path, CanvasLook::withAlpha(colour, 0.14));
    QPen dashed(colour, 1.5, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    dashed.setDashPattern({6 / 1.5, 4 / 1.5});
    dashed.setMiterLimit(10);
    painter.strokePath(path, dashed);

    for (const QPointF& corner : *c) {
        const QRectF circle(corner.x() - kHandle / 2, corner.y() - kHandle / 2, kHandle, kHandle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(circle);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(colour, 1.5));
        painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    }

    QFont font = painter.font();
    font.setPointSizeF(9);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QString label = QString::fromStdString(a->label);
    const QSizeF chip(metrics.horizontalAdvance(label) + 12, metrics.height() + 4);
    const QRectF chipRect((*c)[0].x() - chip.width() / 2, (*c)[0].y() - 12 - chip.height() / 2, chip.width(),
                          chip.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(chipRect, chip.height() / 2, chip.height() / 2);
    painter.setPen(Qt::white);
    painter.drawText(chipRect, Qt::AlignCenter, label);
    painter.restore();
}

std::optional<int> AreasLayer::hit(QPointF p, QSizeF size) const {
    const auto c = corners(size);
    if (!c) return std::nullopt;
    const double reach = kHandle / 2 + kHandleReach;
    // Later handles lie on top.
    for (int i = 3; i >= 0; --i) {
        const QPointF d = p - (*c)[size_t(i)];
        if (std::hypot(d.x(), d.y()) <= reach) return i;
    }
    if (outline(*c).containsPoint(p, Qt::OddEvenFill)) return -1;
    return std::nullopt;
}

bool AreasLayer::press(QPointF p, QSizeF size) {
    const auto part = hit(p, size);
    if (!part) return false;
    pressed_ = true;
    changed_ = false;
    start_ = p;
    corner_ = *part >= 0 ? std::optional<int>(*part) : std::nullopt;
    if (corner_) {
        changed_ = true;
        drag_.change(features_.model, points_, corner_, start_, p, size);
    }
    return true;
}

void AreasLayer::move(QPointF p, QSizeF size) {
    if (!pressed_) return;
    if (!changed_) {
        const QPointF d = p - start_;
        if (std::hypot(d.x(), d.y()) < kOutlineSlop) return;
        changed_ = true;
    }
    drag_.change(features_.model, points_, corner_, start_, p, size);
}

void AreasLayer::release() {
    if (changed_) drag_.end(features_.model);
    pressed_ = changed_ = false;
}

void AreasLayer::hover(std::optional<QPointF> p, QSizeF size) {
    const auto part = p ? hit(*p, size) : std::nullopt;
    const bool inside = part.has_value(), onHandle = part && *part >= 0;
    // The handle's cursor goes on top of the outline's.
    open_.set(inside);
    cross_.set(onHandle);
}

}  // namespace nimbalo
