#include "NimbaloApp/canvas/CanvasAreas.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/items/ScreenAreas.h"
#include "NimbaloApp/editing/items/ScreenPlane.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo::CanvasAreas {

namespace {

constexpr float kStep = 0.02f;
constexpr float kGrow = 0.01f;

std::optional<CanvasPoints::Point> screenAt(CanvasPoints* points, QPointF at, QSizeF size) {
    if (!points || !(size.width() > 0) || !(size.height() > 0)) return std::nullopt;
    return points->screenPoint(at.x() / size.width(), at.y() / size.height());
}

// The screen's point under `at`, or past the screen's edge the edge's.
std::optional<CanvasPoints::Point> heldAt(const AppModel& model, CanvasPoints* points, QPointF at, QSizeF size) {
    if (auto p = screenAt(points, at, size)) return p;
    if (!points || !(size.width() > 0) || !(size.height() > 0)) return std::nullopt;
    return ScreenPlane::heldPoint(*points, model.query().time(), model.crop().rect(),
                                  {at.x() / size.width(), at.y() / size.height()});
}

std::vector<float> dragged(const std::vector<float>& r, std::optional<int> corner, CanvasPoints::Point s,
                           CanvasPoints::Point p) {
    if (!corner) return {float(r[0] + p.first - s.first), float(r[1] + p.second - s.second), r[2], r[3]};
    const int k = *corner;
    // The opposite corner stays where it is.
    const double ax = (k == 1 || k == 2) ? r[0] : double(r[0]) + r[2];
    const double ay = (k == 0 || k == 1) ? double(r[1]) + r[3] : r[1];
    return {float(std::min(ax, p.first)), float(std::min(ay, p.second)),
            std::max(float(std::abs(p.first - ax)), kSmallest), std::max(float(std::abs(p.second - ay)), kSmallest)};
}

}  // namespace

std::optional<Area> current(const AppModel& model) {
    const auto s = model.selection();
    if (!s) return std::nullopt;
    if (s->kind == Selection::Kind::shot) {
        for (const auto& shot : model.shots()) {
            if (shot.id != s->id) continue;
            if (shot.kind != ostrel::CameraMoveKind::zoomToArea || shot.rect.size() < 4) return std::nullopt;
            return Area{{Target::Kind::shot, shot.id}, shot.rect, true, "Zoom Area"};
        }
        return std::nullopt;
    }
    if (s->kind != Selection::Kind::censor) return std::nullopt;
    for (const auto& c : model.censors()) {
        if (c.id != s->id) continue;
        if (c.rect.size() < 4) return std::nullopt;
        if (!c.wholeVideo) {
            const double t = model.query().time();
            const double source = model.edits() ? model.edits()->sourceTime(t) : t;
            if (source < c.start || source > c.end) return std::nullopt;
        }
        return Area{{Target::Kind::censor, c.id}, c.rect, false, c.label == "Area" ? "Blur" : "Blur · " + c.label};
    }
    return std::nullopt;
}

std::optional<std::array<QPointF, 4>> corners(const std::vector<float>& r, CanvasPoints* points, double at,
                                              QSizeF size) {
    if (!points || r.size() < 4) return std::nullopt;
    const std::array<CanvasPoints::Point, 4> screen{{{r[0], r[1]},
                                                     {double(r[0]) + r[2], r[1]},
                                                     {double(r[0]) + r[2], double(r[1]) + r[3]},
                                                     {r[0], double(r[1]) + r[3]}}};
    std::array<QPointF, 4> out;
    for (size_t i = 0; i < 4; ++i) {
        const auto p = points->framePoint(at, screen[i].first, screen[i].second);
        if (!p) return std::nullopt;
        out[i] = QPointF(p->first * size.width(), p->second * size.height());
    }
    return out;
}

std::vector<float> clamp(const std::vector<float>& r) {
    const float w = std::min(r[2], 1.0f), h = std::min(r[3], 1.0f);
    return {std::min(std::max(r[0], 0.0f), 1 - w), std::min(std::max(r[1], 0.0f), 1 - h), w, h};
}

void write(AppModel& model, const Target& target, const std::vector<float>& rect) {
    if (target.kind == Target::Kind::censor) return ScreenAreas::setBlurRect(model, target.id, rect);
    ScreenAreas::setZoomRect(model, target.id, rect);
}

const std::vector<std::pair<Nudge, std::string>>& nudges() {
    static const std::vector<std::pair<Nudge, std::string>> names{
        {Nudge::up, "Move Up"},         {Nudge::down, "Move Down"},     {Nudge::left, "Move Left"},
        {Nudge::right, "Move Right"},   {Nudge::larger, "Make Larger"}, {Nudge::smaller, "Make Smaller"},
    };
    return names;
}

std::vector<float> nudged(const std::vector<float>& rect, Nudge nudge) {
    auto r = rect;
    switch (nudge) {
        case Nudge::up: r[1] -= kStep; break;
        case Nudge::down: r[1] += kStep; break;
        case Nudge::left: r[0] -= kStep; break;
        case Nudge::right: r[0] += kStep; break;
        case Nudge::larger: r = {r[0] - kGrow, r[1] - kGrow, r[2] + kStep, r[3] + kStep}; break;
        case Nudge::smaller: r = {r[0] + kGrow, r[1] + kGrow, r[2] - kStep, r[3] - kStep}; break;
    }
    r[2] = std::max(r[2], kSmallest);
    r[3] = std::max(r[3], kSmallest);
    return clamp(r);
}

void nudge(AppModel& model, Nudge n) {
    if (const auto area = current(model)) write(model, area->target, nudged(area->rect, n));
}

void Drag::change(AppModel& model, CanvasPoints* points, std::optional<int> corner, QPointF start, QPointF now,
                  QSizeF size) {
    if (!model.window().canvasDragging()) model.window().setCanvasDragging(true);
    if (!state_) {
        const auto area = current(model);
        if (!area) return;
        const auto s = screenAt(points, start, size);
        if (!s) return;
        model.transport().pause();
        state_ = State{area->target, corner, area->rect, *s};
    }
    const auto p = heldAt(model, points, now, size);
    if (!p) return;
    write(model, state_->target, clamp(dragged(state_->startRect, state_->corner, state_->startPoint, *p)));
}

void Drag::end(AppModel& model) {
    state_.reset();
    model.window().setCanvasDragging(false);
}

}  // namespace nimbalo::CanvasAreas
