#include "NimbaloApp/canvas/widgets/TitlesLayer.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "NimbaloApp/canvas/StageGeometry.h"
#include "NimbaloApp/canvas/widgets/CanvasLook.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/overlay/TitleRenderer.h"

namespace nimbalo {

namespace {

const ostrel::TitleMeasure& renderedMeasure() {
    static const ostrel::RendererMeasure measure;
    return measure;
}

// The handle's rectangle centred on the origin, unrotated.
QRectF handleRect(ostrel::Size box, QSizeF size) {
    const double w = box.width * size.width() + 2 * TitlesLayer::kMargin;
    const double h = box.height * size.height() + 2 * TitlesLayer::kMargin;
    return {-w / 2, -h / 2, w, h};
}

QTransform placement(const ostrel::Title& title, QSizeF size) {
    QTransform t;
    t.translate(double(title.x) * size.width(), double(title.y) * size.height());
    t.rotate(double(title.rotation));
    return t;
}

}  // namespace

TitlesLayer::TitlesLayer(Features& features, Haptics* haptics, const ostrel::TitleMeasure* measure,
                         CursorStack* cursors)
    : features_(features), haptics_(haptics), measure_(measure), hand_(cursors, Qt::OpenHandCursor) {}

ostrel::Size TitlesLayer::boxOf(const ostrel::Title& title) const {
    const AppModel& m = features_.model;
    // Titles are laid out on the frame as shown, which may be a share destination's.
    const QSize render = StageGeometry::renderSize(m.window().shownAspect().value_or(m.aspect()));
    const auto& measure = measure_ ? *measure_ : renderedMeasure();
    return measure.box(title, ostrel::Size{double(render.width()), double(render.height())}, std::nullopt);
}

std::vector<TitlesLayer::Handle> TitlesLayer::handles(QSizeF size) const {
    const auto dragged = drag_.state() ? std::optional<ostrel::Uuid>(drag_.state()->id) : std::nullopt;
    const auto selected = features_.selection.selectedTitle();
    std::vector<Handle> out;
    for (const auto& title : CanvasTitles::onScreen(features_.model, dragged)) {
        Handle h;
        h.title = title;
        h.box = boxOf(title);
        h.outline = placement(title, size).map(QPolygonF(handleRect(h.box, size)));
        h.selected = selected == title.id;
        h.shown = h.selected || hovered_ == title.id || dragged == title.id;
        out.push_back(std::move(h));
    }
    return out;
}

void TitlesLayer::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& h : handles(size)) {
        if (!h.shown) continue;
        painter.save();
        painter.setTransform(placement(h.title, size), true);
        const QRectF rect = handleRect(h.box, size).adjusted(kMargin, kMargin, -kMargin, -kMargin);
        if (h.selected) {
            painter.strokePath(CanvasLook::innerRounded(rect, 4, 1.5), QPen(CanvasLook::accent(), 1.5));
        } else {
            QPen pen(CanvasLook::withAlpha(Qt::white, 0.8), 1, Qt::CustomDashLine);
            pen.setDashPattern({4, 3});
            painter.strokePath(CanvasLook::innerRounded(rect, 4, 1), pen);
        }
        painter.restore();
    }
    if (const auto& d = drag_.state()) {
        if (d->snapX)
            painter.fillRect(QRectF(double(*d->snapX) * size.width(), 0, 1, size.height()), CanvasLook::accent());
        if (d->snapY)
            painter.fillRect(QRectF(0, double(*d->snapY) * size.height(), size.width(), 1), CanvasLook::accent());
    }
    painter.restore();
}

std::optional<ostrel::Uuid> TitlesLayer::hit(QPointF p, QSizeF size) const {
    const auto all = handles(size);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->outline.containsPoint(p, Qt::OddEvenFill)) return it->title.id;
    return std::nullopt;
}

bool TitlesLayer::press(QPointF p, QSizeF size) {
    const auto id = hit(p, size);
    if (!id) return false;
    pressed_ = id;
    start_ = p;
    moving_ = false;
    features_.selection.setSelectedTitle(*id);
    return true;
}

void TitlesLayer::move(QPointF p, QSizeF size) {
    if (!pressed_) return;
    const QPointF d = p - start_;
    if (!moving_ && std::hypot(d.x(), d.y()) < kSlop) return;
    moving_ = true;
    const auto& titles = features_.model.titles();
    const auto it = std::find_if(titles.begin(), titles.end(), [&](const auto& t) { return t.id == *pressed_; });
    if (it == titles.end()) {
        // Gone under the drag: nothing moves until the gesture ends.
        if (!features_.model.window().canvasDragging()) features_.model.window().setCanvasDragging(true);
        return;
    }
    const ostrel::Title title = *it;
    drag_.step(features_.model, haptics_, title, QSizeF(d.x(), d.y()), boxOf(title), size);
}

void TitlesLayer::release() {
    if (moving_) drag_.end(features_.model);
    pressed_.reset();
    moving_ = false;
}

bool TitlesLayer::doubleClick(QPointF p, QSizeF size) {
    const auto id = hit(p, size);
    if (!id) return false;
    auto& model = features_.model;
    if (model.window().mode() != AppMode::edit) features_.modes.switchMode(AppMode::edit);
    features_.selection.setSelectedTitle(*id);
    const auto& titles = model.titles();
    const auto it = std::find_if(titles.begin(), titles.end(), [&](const auto& t) { return t.id == *id; });
    if (it != titles.end() && it->isPicture())
        features_.selection.showSelectionInInspector();
    else
        model.window().setEditingTitle(*id);
    return true;
}

void TitlesLayer::hover(std::optional<QPointF> p, QSizeF size) {
    const auto id = p ? hit(*p, size) : std::nullopt;
    hovered_ = id;
    hand_.set(id.has_value());
}

std::optional<std::string> TitlesLayer::tooltip(QPointF p, QSizeF size) const {
    for (const auto& h : handles(size))
        if (h.outline.containsPoint(p, Qt::OddEvenFill)) return CanvasTitles::tooltip(h.title);
    return std::nullopt;
}

void TitlesLayer::nudge(const ostrel::Uuid& id, const std::string& action) {
    for (const auto& n : CanvasTitles::nudges())
        if (n.name == action) CanvasTitles::nudge(features_.model, id, n.dx, n.dy);
}

}  // namespace nimbalo
