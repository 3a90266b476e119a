#include "NimbaloApp/timeline/widgets/EventTrack.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/Haptics.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/kit/widgets/KitLook.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/model/CursorStack.h"
#include "NimbaloApp/model/Modifiers.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"
#include "NimbaloApp/timeline/widgets/EventAccessible.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"
#include "NimbaloApp/timeline/widgets/ToolMenu.h"

namespace nimbalo {

namespace {

constexpr double kBarCorner = 5;
constexpr double kBarMoveDistance = 2;  // a bar moves after this much travel
constexpr double kBarEdgeDistance = 1;
constexpr double kSnapGuideReach = 600;
constexpr double kPaintReach = 8;  // how far a bar's drawing reaches past its rect
constexpr double kSymbolStart = 7;  // the symbol's left edge from the bar's left
constexpr double kSymbolEnd = kSymbolStart + 12;
constexpr size_t kLabelFitsKept = 4096;  // a few times the bars of a long project
std::string eventRowHint() {
    return Commands::withKey(CommandId::paste, "Titles, moves and blurs appear here. Use Overlays or Animations to "
                                               "add one at the playhead, or {key} to paste.");
}

QColor rowRgb(const RowColor& c, double opacity = 1) {
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(opacity));
}

QPainterPath roundedBar(const QRectF& r, double radius = kBarCorner) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// A diamond of `size` points centred in `box`: filled, outlined, or with its left half filled.
enum class KeyDiamondFill { whole, outline, leftHalf };
void paintKeyDiamond(QPainter& p, QPointF c, double size, const QColor& colour, KeyDiamondFill fill, double pen = 1.2) {
    const double h = size / 2;
    QPolygonF d({QPointF(c.x(), c.y() - h), QPointF(c.x() + h, c.y()), QPointF(c.x(), c.y() + h),
                 QPointF(c.x() - h, c.y())});
    p.save();
    if (fill == KeyDiamondFill::whole) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPolygon(d);
    } else {
        if (fill == KeyDiamondFill::leftHalf) {
            QPolygonF half({QPointF(c.x(), c.y() - h), QPointF(c.x(), c.y() + h), QPointF(c.x() - h, c.y())});
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            p.drawPolygon(half);
        }
        p.setPen(QPen(colour, pen));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(d);
    }
    p.restore();
}

QFont sizedFont(QFont f, double points, QFont::Weight weight) {
    f.setPointSizeF(points);
    f.setWeight(weight);
    return f;
}

}  // namespace

// Draws what a drag shows beyond the row: the readout above the bar and
// the snap guide. It spans the row's parent and takes no pointer.
class EventTrack::Overlay final : public QWidget {
public:
    explicit Overlay(EventTrack* track, QWidget* parent) : QWidget(parent), track_(track) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    std::optional<QPointF> guideTop;  // in this widget's space
    double guideHeight = 0;
    std::optional<std::pair<QPointF, QString>> readout;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (guideTop) p.fillRect(QRectF(guideTop->x() - 0.5, guideTop->y(), 1, guideHeight), AxisLook::yellow());
        if (readout) {
            const QFont font = sizedFont(track_->font(), 11, QFont::Medium);
            p.setFont(font);
            const QFontMetricsF fm(font);
            const QRectF box(readout->first, QSizeF(fm.horizontalAdvance(readout->second) + 12, fm.height() + 4));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor::fromRgbF(0, 0, 0, 0.8f));
            p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, readout->second);
        }
    }

private:
    EventTrack* track_;
};

EventTrack::EventTrack(Features& features, AxisPreview& preview, EventTrackServices services, QWidget* parent)
    : QWidget(parent), f_(features), preview_(preview), services_(std::move(services)), moves_(features) {
    setObjectName("eventTrack");
    setMouseTracking(true);
    useEventAccessibility();
    resizeCursor_ = std::make_unique<CursorClaim>(services_.cursors, Qt::SizeHorCursor);
    handCursor_ = std::make_unique<CursorClaim>(services_.cursors, Qt::PointingHandCursor);
    AppModel& m = f_.model;
    // The spans only: nothing on the row follows the playhead.
    auto watch = watchAll({[this](std::function<void()> changed) { return preview_.watchSpans(std::move(changed)); },
                           watchValues({m.bindableTitles(), m.bindableCallouts(), m.bindableCaptions(),
                                        m.bindableShots(), m.bindableRotationMarkers(), m.bindableFoldMarkers(),
                                        m.bindableCensors(), m.bindableEdits(), m.bindableSelection(),
                                        m.bindableAlsoSelected(), m.bindableLockedLanes(), m.bindableOffLanes(),
                                        m.window().bindableShowKeyLanes(), m.window().bindableSelectedKeyframe()})});
    following_ = followNextTurn(this, watch, [this] { refresh(); });
    refresh();
}

EventTrack::~EventTrack() {
    frame_.cancel();
    resizeCursor_.reset();
    handCursor_.reset();
}

EventTrack* EventTrack::place(QWidget* surface, Features& features, AxisPreview& preview, const TimelineScale& scale,
                              QPoint origin, EventTrackServices services) {
    auto* track = surface->findChild<EventTrack*>(QStringLiteral("eventTrack"), Qt::FindDirectChildrenOnly);
    if (!track) {
        track = new EventTrack(features, preview, std::move(services), surface);
        track->show();
    }
    track->setScale(scale);
    track->move(origin);
    return track;
}

void EventTrack::setScale(const TimelineScale& scale) {
    const bool same = scale.duration == scale_.duration && scale.width == scale_.width &&
                      scale.lower == scale_.lower && scale.upper == scale_.upper;
    // The panel places the row on every layout; the same scale changes nothing.
    if (same && rebuilds_ > 0) return;
    scale_ = scale;
    moves_.setScale(scale);
    refresh();
}

void EventTrack::refresh() {
    ++rebuilds_;
    std::vector<TimelineEvent> before = std::move(events_);
    events_ = EventRows::events(f_.model, preview_.query());
    const double now = f_.model.scheduler().now();
    motion_.show(before, events_, rows(),
                 [this](const TimelineEvent& e) {
                     const QRectF r = barRect(e);
                     return EventRowMotion::Place{r.x(), r.y(), r.width()};
                 },
                 now, f_.model.query().reduceMotion());
    if (motion_.moving(now) && !frame_.isValid()) nextFrame();
    for (auto it = pills_.begin(); it != pills_.end();) {
        const bool busy = it->second.dragOrigin || it->second.keyDrag;
        it = (!busy && !indexOf(it->first)) ? pills_.erase(it) : std::next(it);
    }
    const int w = int(std::ceil(scale_.x(scale_.duration)));
    resize(std::max(w, 1), int(EventGeometry::height(rows())));
    updateOverlay();
    update();
}

void EventTrack::nextFrame() {
    // Frames come from the model's scheduler, so tests step them by hand.
    frame_ = f_.model.scheduler().after(1.0 / 60, [this] {
        frame_ = {};
        ++frames_;
        update();
        if (motion_.moving(f_.model.scheduler().now())) nextFrame();
    });
}

std::optional<size_t> EventTrack::indexOf(const std::string& id) const {
    for (size_t i = 0; i < events_.size(); ++i)
        if (events_[i].id == id) return i;
    return std::nullopt;
}

bool EventTrack::locked(const TimelineEvent& e) const { return !laneOpen(f_.model, eventkind::lane(e.kind)).ok(); }

double EventTrack::rowY(const TimelineEvent& e) const { return EventGeometry::kRowPitch * e.row; }

QRectF EventTrack::barRect(const TimelineEvent& e) const {
    const double w = e.lane ? KeyLaneLook::width(scale_, e) : EventPillLook::width(scale_, e);
    return QRectF(EventPillLook::x(scale_, e), rowY(e), w, EventGeometry::kRowHeight);
}

QRectF EventTrack::diamondIn(const QRectF& bar, double at) {
    const double p = EventPillLook::diamondCentre(bar.width(), at);
    return QRectF(bar.x() + p - 6, bar.bottom() - 10 - 1, 12, 10);
}

QRectF EventTrack::laneDiamondIn(const QRectF& row, double at) {
    const double c = KeyLaneLook::diamondCentre(row.width(), at);
    return QRectF(row.x() + c - 7, row.y(), 14, EventGeometry::kRowHeight);
}

QRectF EventTrack::diamondRect(const TimelineEvent& e, size_t mark) const { return diamondIn(barRect(e), e.marks[mark].at); }

QRectF EventTrack::laneDiamondRect(const TimelineEvent& e, size_t mark) const {
    return laneDiamondIn(barRect(e), e.marks[mark].at);
}

EventTrack::Hit EventTrack::hitAt(QPointF p) const {
    for (size_t i = events_.size(); i-- > 0;) {
        const auto& e = events_[i];
        if (locked(e) || !e.lane) continue;
        for (size_t k = 0; k < e.marks.size(); ++k)
            if (laneDiamondRect(e, k).contains(p)) return {Hit::laneDiamond, i, k};
    }
    for (size_t i = events_.size(); i-- > 0;) {
        const auto& e = events_[i];
        if (locked(e) || e.lane) continue;
        const QRectF bar = barRect(e);
        if (KeyActions::forEvent(f_.model, e))
            for (size_t k = 0; k < e.marks.size(); ++k)
                if (diamondRect(e, k).contains(p)) return {Hit::diamond, i, k};
        if (!bar.contains(p)) continue;
        if (e.movable && p.x() < bar.x() + EventPillLook::kHandle) return {Hit::leftEdge, i, 0};
        if (e.movable && p.x() >= bar.right() - EventPillLook::kHandle) return {Hit::rightEdge, i, 0};
        return {Hit::bar, i, 0};
    }
    return {};
}

ModifierState EventTrack::modifiersNow() const {
    if (services_.modifiers) return services_.modifiers->current();
    return logicalModifiers(QGuiApplication::queryKeyboardModifiers(), optionKeySetting(f_.model.settingsStore()));
}

bool EventTrack::optionHeld() const { return modifiersNow().option; }

bool EventTrack::toggleHeld() const {
    const auto m = modifiersNow();
    return m.shift || m.command;
}

PillCallbacks EventTrack::callbacks(const TimelineEvent& e) {
    PillCallbacks c;
    const ostrel::Uuid item = e.modelID;
    c.snap = [this, item](double t) { return moves_.snap(t, item); };
    c.onMoveBegan = [this, e] { moves_.beginGroupMove(e, events_); };
    c.onChange = [this, e](double s, double en, bool moving) { moves_.apply(e, s, en, moving); };
    c.onEnded = [this] { moves_.end(); };
    c.onSelect = [this, e] { EventSelection::select(f_.model, e, toggleHeld()); };
    c.keys = KeyActions::forEvent(f_.model, e);
    return c;
}

void EventTrack::mousePressEvent(QMouseEvent* ev) {
    if (ev->button() != Qt::LeftButton) return QWidget::mousePressEvent(ev);
    press_ = hitAt(ev->position());
    pressedId_ = press_.kind == Hit::none ? std::string() : events_[press_.event].id;
    pressAt_ = ev->position();
    pressMoved_ = false;
    ev->accept();
    // Diamonds follow the press at once (no minimum distance).
    if (press_.kind == Hit::diamond || press_.kind == Hit::laneDiamond) mouseMoveEvent(ev);
}

void EventTrack::mouseMoveEvent(QMouseEvent* ev) {
    const QPointF pos = ev->position();
    if (!(ev->buttons() & Qt::LeftButton)) {
        const Hit hit = hitAt(pos);
        const std::optional<std::string> now =
            hit.kind == Hit::none ? std::nullopt : std::optional<std::string>(events_[hit.event].id);
        if (now != hovered_) {
            hovered_ = now;
            update();
        }
        updateCursor(hit);
        return;
    }
    const double dx = pos.x() - pressAt_.x();
    const double travel = std::hypot(dx, pos.y() - pressAt_.y());
    if (press_.kind == Hit::none) {
        marquee_.change(f_.model, events_, scale_, pressAt_.x(), pressAt_.y(), pos.x(), pos.y(), modifiersNow().shift);
        update();
        return;
    }
    const auto index = indexOf(pressedId_);
    if (!index) return;
    const TimelineEvent e = events_[*index];
    switch (press_.kind) {
        case Hit::bar:
            if (!e.movable) return;
            if (!pressMoved_ && travel < kBarMoveDistance) return;
            pressMoved_ = true;
            pills_[e.id].moveChanged(e, scale_, callbacks(e), dx, services_.haptics);
            break;
        case Hit::leftEdge:
        case Hit::rightEdge:
            if (!pressMoved_ && travel < kBarEdgeDistance) return;
            pressMoved_ = true;
            pills_[e.id].edgeChanged(press_.kind == Hit::leftEdge, e, scale_, callbacks(e), dx, services_.haptics);
            break;
        case Hit::diamond:
            if (press_.mark >= e.marks.size()) return;
            pills_[e.id].keyChanged(e.marks[press_.mark], e, barRect(e).width(), callbacks(e), dx, services_.haptics);
            break;
        case Hit::laneDiamond: {
            if (press_.mark >= e.marks.size()) return;
            const ostrel::Uuid item = e.modelID;
            laneDrags_[e.id].changed(f_.model, e, e.marks[press_.mark], barRect(e).width(), dx,
                                     [this, item](double t) { return moves_.snap(t, item); });
            break;
        }
        case Hit::none: break;
    }
    refresh();
}

void EventTrack::mouseReleaseEvent(QMouseEvent* ev) {
    if (ev->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(ev);
    const Hit pressed = press_;
    press_ = {};
    if (pressed.kind == Hit::none) {
        marquee_.end(f_.model);
        update();
        return;
    }
    const auto index = indexOf(pressedId_);
    if (!index) {
        pills_.erase(pressedId_);
        laneDrags_.erase(pressedId_);
        return;
    }
    const TimelineEvent e = events_[*index];
    switch (pressed.kind) {
        case Hit::bar:
        case Hit::leftEdge:
        case Hit::rightEdge:
            if (pressMoved_) {
                pills_[e.id].barEnded(callbacks(e));
            } else {
                const QRectF bar = barRect(e);
                EventPillDrag::click(callbacks(e), pressAt_.x() - bar.x(), bar.width(), optionHeld());
            }
            break;
        case Hit::diamond:
            if (pressed.mark < e.marks.size()) pills_[e.id].keyEnded(e.marks[pressed.mark], callbacks(e));
            break;
        case Hit::laneDiamond:
            if (pressed.mark < e.marks.size()) laneDrags_[e.id].ended(f_.model, e, e.marks[pressed.mark]);
            break;
        case Hit::none: break;
    }
    refresh();
}

void EventTrack::leaveEvent(QEvent*) {
    hovered_.reset();
    updateCursor({});
    update();
}

void EventTrack::updateCursor(const Hit& hit) {
    const bool resize = hit.kind == Hit::leftEdge || hit.kind == Hit::rightEdge;
    const bool hand = hit.kind == Hit::diamond || hit.kind == Hit::laneDiamond;
    if (services_.cursors) {
        resizeCursor_->set(resize);
        handCursor_->set(hand);
    } else {
        setCursor(resize ? Qt::SizeHorCursor : hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

std::vector<MenuSpec> EventTrack::menuAt(QPointF pos) {
    const Hit hit = hitAt(pos);
    if (hit.kind == Hit::none) return {};
    const TimelineEvent e = events_[hit.event];
    if (hit.kind == Hit::laneDiamond) {
        AppModel* m = &f_.model;
        const KeyMark mark = e.marks[hit.mark];
        return {MenuSpec::item("event.delete.laneKey", KeyLaneLook::removeTitle(e.lane->title), "", true,
                               [m, e, mark] { KeyLaneDrag::remove(*m, e, mark); })};
    }
    if (hit.kind == Hit::diamond) {
        const auto keys = KeyActions::forEvent(f_.model, e);
        const ostrel::Uuid id = e.marks[hit.mark].id;
        return {MenuSpec::item("event.editKey", "Edit Keyframe", "", true, [keys, id] { keys->select(id); }),
                MenuSpec::item("event.delete.key", "Delete Keyframe", "", true, [keys, id] { keys->remove(id); })};
    }
    return EventMenu::menu(f_, e, services_.menus);
}

void EventTrack::contextMenuEvent(QContextMenuEvent* ev) {
    const auto items = menuAt(ev->pos());
    if (items.empty()) return;
    popupMenu(items, this, ev->globalPos());
}

void EventTrack::updateOverlay() {
    QWidget* host = parentWidget() ? parentWidget() : this;
    std::optional<QPointF> guide;
    std::optional<std::pair<QPointF, QString>> readout;
    const QPointF origin = host == this ? QPointF() : QPointF(pos());
    for (const auto& e : events_) {
        const auto it = pills_.find(e.id);
        if (it == pills_.end()) continue;
        const QRectF bar = barRect(e).translated(origin);
        if (it->second.snapAt) guide = QPointF(origin.x() + scale_.x(*it->second.snapAt), bar.y() - kSnapGuideReach);
        if (const auto r = it->second.readout(e, scale_))
            readout = std::pair{QPointF(bar.x() + r->x, bar.y() - EventPillLook::kReadoutRise),
                                QString::fromStdString(r->text)};
    }
    if (!guide && !readout) {
        if (overlay_) overlay_->hide();
        return;
    }
    if (!overlay_) overlay_ = new Overlay(this, host);
    overlay_->setGeometry(host->rect());
    overlay_->guideTop = guide;
    overlay_->guideHeight = 2 * kSnapGuideReach;
    overlay_->readout = readout;
    overlay_->show();
    overlay_->raise();
    overlay_->update();
}

void EventTrack::paintEvent(QPaintEvent* ev) {
    QPainter p(this);
    // Only what meets the exposed area: at the largest zoom most bars lie
    // outside the visible part of the row. The margin takes in a dragged
    // bar's shadow and the diamonds that stand out of a bar.
    const QRectF exposed = QRectF(ev->rect()).adjusted(-kPaintReach, -kPaintReach, kPaintReach, kPaintReach);
    const auto meets = [&](const TimelineEvent& e) { return barRect(e).intersects(exposed); };
    p.setRenderHint(QPainter::Antialiasing);
    const QColor text = AxisLook::primary(palette());
    QColor rowFill = text;
    rowFill.setAlphaF(0.04f);
    const double now = f_.model.scheduler().now();
    const bool moving = motion_.moving(now);
    for (int r = 0; r < rows(); ++r) {
        p.setOpacity(moving ? motion_.rowOpacity(r, now) : 1);
        p.fillPath(roundedBar(QRectF(0, EventGeometry::kRowPitch * r, width(), EventGeometry::kRowHeight)), rowFill);
    }
    p.setOpacity(1);
    if (events_.empty()) {
        p.setFont(sizedFont(font(), 11, QFont::Normal));
        p.setPen(AxisLook::secondary(palette()));
        // Elided where a narrow window cuts it, never broken off mid-word.
        const QString hint = p.fontMetrics().elidedText(QString::fromStdString(eventRowHint()), Qt::ElideRight,
                                                        std::max(0, width() - 8));
        p.drawText(QRectF(4, 0, width() - 4, EventGeometry::kRowHeight), Qt::AlignVCenter | Qt::AlignLeft, hint);
    }
    if (moving) {
        // While the row moves every bar is drawn where it is on its way.
        for (const auto& gone : motion_.leaving(now)) paintMoving(p, gone.event, gone.look);
        for (const auto& e : events_)
            if (e.lane) paintMoving(p, e, motion_.look(e.id, now));
        for (const auto& e : events_)
            if (!e.lane) paintMoving(p, e, motion_.look(e.id, now));
    }
    for (const auto& e : events_)
        if (!moving && e.lane && meets(e)) paintLane(p, e, barRect(e));
    std::optional<TimelineEvent> dragged;
    for (const auto& e : events_) {
        if (e.lane) continue;
        const auto it = pills_.find(e.id);
        if (it != pills_.end() && it->second.dragOrigin) {
            dragged = e;  // drawn last, above its neighbours
            continue;
        }
        if (!moving && meets(e)) paintBar(p, e, barRect(e));
    }
    if (dragged && !moving) paintBar(p, *dragged, barRect(*dragged));
    if (const auto& r = marquee_.rect()) {
        const QRectF box(r->x, r->y, r->width, r->height);
        QColor fill = AxisLook::accent(palette());
        fill.setAlphaF(0.12f);
        p.fillRect(box, fill);
        p.setPen(QPen(AxisLook::accent(palette()), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void EventTrack::paintMoving(QPainter& p, const TimelineEvent& e, const std::optional<EventRowMotion::Look>& look) {
    if (!look) {
        e.lane ? paintLane(p, e, barRect(e)) : paintBar(p, e, barRect(e));
        return;
    }
    const QRectF at(look->place.x, look->place.y, look->place.width, EventGeometry::kRowHeight);
    p.save();
    p.setOpacity(look->opacity);
    if (look->scale != 1) {
        // Grown about the middle of its leading edge.
        p.translate(at.left(), at.center().y());
        p.scale(look->scale, look->scale);
        p.translate(-at.left(), -at.center().y());
    }
    e.lane ? paintLane(p, e, at) : paintBar(p, e, at);
    p.restore();
}

void EventTrack::paintLane(QPainter& p, const TimelineEvent& e, const QRectF& row) {
    p.save();
    if (f_.model.isOff(eventkind::lane(e.kind))) p.setOpacity(p.opacity() * 0.4);
    const QColor colour = rowRgb(e.lane->color);
    p.fillPath(roundedBar(QRectF(row.x(), row.center().y() - KeyLaneLook::kStripHeight / 2, row.width(),
                              KeyLaneLook::kStripHeight)),
               rowRgb(e.lane->color, 0.1));
    const auto selectedKey = f_.model.window().selectedKeyframe();
    for (size_t k = 0; k < e.marks.size(); ++k) {
        const QPointF c = laneDiamondIn(row, e.marks[k].at).center();
        const bool selected = selectedKey == e.marks[k].id;
        paintKeyDiamond(p, c, selected ? 10 : 8, colour, e.marks[k].whole ? KeyDiamondFill::whole : KeyDiamondFill::leftHalf);
        if (selected) paintKeyDiamond(p, c, 13, Qt::white, KeyDiamondFill::outline, 1.8);
    }
    p.restore();
}

void EventTrack::paintBar(QPainter& p, const TimelineEvent& e, const QRectF& bar) {
    const bool selected = EventSelection::isSelected(f_.model, e);
    const bool hover = hovered_ == e.id;
    const auto it = pills_.find(e.id);
    const bool dragging = it != pills_.end() && it->second.dragOrigin;
    const bool hasKeys = KeyActions::forEvent(f_.model, e).has_value();
    p.save();
    if (f_.model.isOff(eventkind::lane(e.kind))) p.setOpacity(p.opacity() * 0.4);
    const QPainterPath shape = roundedBar(bar);
    if (dragging) shadow_.paint(p, bar);
    p.fillPath(shape, palette().color(QPalette::Window));
    p.fillPath(shape, rowRgb(eventkind::color(e.kind), selected ? 0.5 : hover ? 0.34 : 0.26));
    if (selected) {
        p.setPen(QPen(AxisLook::accent(palette()), 2));
        p.drawPath(roundedBar(bar.adjusted(1, 1, -1, -1), kBarCorner - 1));
    } else {
        p.setPen(QPen(rowRgb(eventkind::color(e.kind), 0.6), 1));
        p.drawPath(roundedBar(bar.adjusted(0.5, 0.5, -0.5, -0.5), kBarCorner - 0.5));
    }
    // Content: the symbol, then the label when the bar is wide enough. It
    // keeps 7 points from the ends, off the corners, so a bar that holds the
    // symbol whole clips to its rect: the same pixels as its shape, cheaper.
    // A bar that ends a point short of the symbol shows none of it.
    const bool content = bar.width() > kSymbolStart - 1;
    if (bar.width() >= kSymbolEnd + kBarCorner)
        p.setClipRect(bar);
    else if (content)
        p.setClipPath(shape);
    const double lift = hasKeys && selected ? -EventPillLook::kKeyLift : 0;
    const double cy = bar.center().y() + lift;
    double x = bar.x() + kSymbolStart;
    if (content)
        KitLook::drawSymbol(p, QString::fromStdString(EventPillLook::symbol(e)), QRectF(x, cy - 6, 12, 12),
                            AxisLook::secondary(palette()), kLabelSymbolPen);
    x += 12 + 5;
    if (content && EventPillLook::showsLabel(bar.width())) {
        const double room = bar.right() - 7 - x;
        const LabelFit& fit = labelFit(EventPillLook::shownLabel(e), room);
        p.setFont(fit.font);
        p.setPen(AxisLook::primary(palette()));
        p.drawText(QRectF(x, cy - 12, std::max(room, 0.0), 24), Qt::AlignVCenter | Qt::AlignLeft, fit.shown);
    }
    p.setClipping(false);
    if (hasKeys) {
        const auto selectedKey = f_.model.window().selectedKeyframe();
        for (size_t k = 0; k < e.marks.size(); ++k) {
            const auto& m = e.marks[k];
            const bool current = selected && selectedKey == m.id;
            const double base = current ? 9 : selected ? 6 : 5;
            QColor colour = AxisLook::primary(palette());
            colour.setAlphaF(selected ? 0.9f : 0.75f);
            if (current) colour = AxisLook::accent(palette());
            const QRectF box = diamondIn(bar, m.at);
            paintKeyDiamond(p, box.center(), base + (m.whole ? 0 : 1) + 2, colour,
                         m.whole ? KeyDiamondFill::whole : KeyDiamondFill::outline, 1.6);
        }
    }
    p.restore();
}

const EventTrack::LabelFit& EventTrack::labelFit(const std::string& label, double room) {
    // The fit depends on the font, so a font change starts the cache again.
    if (labelFont_ != font()) {
        labelFont_ = font();
        labelFits_.clear();
    }
    auto key = std::pair{label, room};
    if (const auto it = labelFits_.find(key); it != labelFits_.end()) return it->second;
    if (labelFits_.size() >= kLabelFitsKept) labelFits_.clear();
    QFont f = sizedFont(font(), 12, QFont::Medium);
    const QString text = QString::fromStdString(label);
    if (QFontMetricsF(f).horizontalAdvance(text) > room) f.setPointSizeF(12 * 0.85);
    const QString shown = QFontMetricsF(f).elidedText(text, Qt::ElideRight, std::max(room, 0.0));
    return labelFits_.emplace(std::move(key), LabelFit{f, shown}).first->second;
}

// ---- accessibility

std::vector<EventTrack::AccessibleItem> EventTrack::accessibleItems() const {
    std::vector<AccessibleItem> items;
    for (size_t i = 0; i < events_.size(); ++i) {
        const auto& e = events_[i];
        const bool selected = EventSelection::isSelected(f_.model, e);
        if (e.lane) {
            items.push_back({AccessibleItem::lane, i, 0, barRect(e),
                             QString::fromStdString(KeyLaneLook::spokenRow(e.lane->title)), {}, false});
            continue;
        }
        const bool hasKeys = KeyActions::forEvent(f_.model, e).has_value();
        items.push_back({AccessibleItem::bar, i, 0, barRect(e),
                         QString::fromStdString(EventPillLook::spoken(e, scale_)),
                         QString::fromStdString(EventPillLook::help(e, hasKeys)), selected});
        if (hasKeys)
            for (size_t k = 0; k < e.marks.size(); ++k)
                items.push_back({AccessibleItem::diamond, i, k, diamondRect(e, k), QStringLiteral("Keyframe"),
                                 QString::fromStdString(EventPillLook::diamondHelp(e.marks[k].whole)),
                                 selected && f_.model.window().selectedKeyframe() == e.marks[k].id});
    }
    return items;
}

std::vector<EventTrack::AccessibleItem> EventTrack::accessibleChildren(const AccessibleItem& lane) const {
    std::vector<AccessibleItem> items;
    if (lane.kind != AccessibleItem::lane || lane.event >= events_.size()) return items;
    const auto& e = events_[lane.event];
    if (!e.lane) return items;
    for (size_t k = 0; k < e.marks.size(); ++k)
        items.push_back({AccessibleItem::laneDiamond, lane.event, k, laneDiamondRect(e, k),
                         QString::fromStdString(KeyLaneLook::spokenDiamond(e.lane->title)),
                         QString::fromStdString(KeyLaneLook::help(e.lane->title)),
                         f_.model.window().selectedKeyframe() == e.marks[k].id});
    return items;
}

QStringList EventTrack::accessibleActions(const AccessibleItem& item) const {
    if (item.event >= events_.size() || locked(events_[item.event])) return {};
    switch (item.kind) {
        case AccessibleItem::bar:
            return {QStringLiteral("Press"), QStringLiteral("Move Earlier"), QStringLiteral("Move Later"),
                    QStringLiteral("Make Longer"), QStringLiteral("Make Shorter")};
        case AccessibleItem::diamond: return {QStringLiteral("Press")};
        case AccessibleItem::laneDiamond:
            // The diamond's context menu, reachable without a pointer.
            return {QStringLiteral("Press"),
                    QString::fromStdString(KeyLaneLook::removeTitle(events_[item.event].lane->title))};
        case AccessibleItem::lane: break;
    }
    return {};
}

void EventTrack::accessibleAction(const AccessibleItem& item, const QString& action) {
    if (item.event >= events_.size() || locked(events_[item.event])) return;
    const TimelineEvent e = events_[item.event];
    if (item.kind == AccessibleItem::bar) {
        if (action == QStringLiteral("Press"))
            EventSelection::select(f_.model, e, toggleHeld());
        else
            EventPillActions::perform(action.toStdString(), e, callbacks(e));
    } else if (item.kind == AccessibleItem::diamond && item.mark < e.marks.size()) {
        if (const auto keys = KeyActions::forEvent(f_.model, e)) keys->select(e.marks[item.mark].id);
    } else if (item.kind == AccessibleItem::laneDiamond && item.mark < e.marks.size() && e.lane) {
        if (action == QStringLiteral("Press"))
            KeyLaneDrag::click(f_.model, e, e.marks[item.mark]);
        else if (action.toStdString() == KeyLaneLook::removeTitle(e.lane->title))
            KeyLaneDrag::remove(f_.model, e, e.marks[item.mark]);
    }
    refresh();
}

}  // namespace nimbalo
