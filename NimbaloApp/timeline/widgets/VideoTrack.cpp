#include "NimbaloApp/timeline/widgets/VideoTrack.h"
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/model/ClipLock.h"
#include "NimbaloApp/timeline/widgets/VideoTrackParts.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/FormatTime.h"
#include "NimbaloApp/kit/DesktopSeams.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/widgets/AxisLook.h"
#include "NimbaloApp/timeline/widgets/BladeLayer.h"
#include "NimbaloApp/timeline/widgets/CardTiles.h"
#include "NimbaloApp/timeline/widgets/ClipCell.h"
#include "NimbaloApp/timeline/widgets/Filmstrip.h"
#include "NimbaloApp/timeline/widgets/PauseHighlights.h"
#include "NimbaloApp/timeline/widgets/SkimLine.h"
#include "NimbaloApp/timeline/widgets/StillStrip.h"
#include "NimbaloApp/timeline/widgets/TapMarks.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

namespace {

bool videoLocked(Features& f) { return !laneOpen(f.model, ostrel::TrackLane::video).ok(); }

void paintYellowOutline(QPainter& p, const QRectF& r, bool filled) {
    const QColor yellow = AxisLook::yellow();
    QPainterPath shape;
    shape.addRoundedRect(r, 5, 5);
    if (filled) {
        QColor fill = yellow;
        fill.setAlphaF(0.12f);
        p.fillPath(shape, fill);
    }
    p.setPen(QPen(yellow, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
}

void paintTimeLabel(QPainter& p, double x, double y, const std::string& text) {
    const QFont font = AxisLook::digitsFont(11, QFont::Medium);
    const QFontMetricsF metrics(font);
    const QString shown = QString::fromStdString(text);
    const QRectF box(x, y, metrics.horizontalAdvance(shown) + 16, metrics.height() + 6);
    QPainterPath capsule;
    capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(capsule, QColor::fromRgbF(0, 0, 0, 0.8f));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, shown);
}

void paintCutMarker(QPainter& p, double x, double top, double band, const QColor& colour) {
    QPainterPath capsule;
    capsule.addRoundedRect(QRectF(x - 2, top - 4, 4, band + 8), 2, 2);
    p.fillPath(capsule, colour);
}

}  // namespace

VideoTrack::VideoTrack(Features& features, AxisPreview& preview, const Modifiers* modifiers, CursorStack* cursors,
                       QWidget* parent)
    : QWidget(parent),
      f_(features),
      preview_(preview),
      ownModifiers_(modifiers ? nullptr : std::make_unique<DesktopModifiers>(features.model.settingsStore())),
      drags_(features, preview, modifiers ? modifiers : ownModifiers_.get()),
      cursors_(cursors) {
    setAccessibleName(QStringLiteral("Video"));
    setMouseTracking(true);
    film_ = new Filmstrip(this);
    still_ = new StillStrip(f_, this);
    shade_ = new VideoTrackShade(preview_, this);
    whole_ = new ClipCell(f_, preview_, ClipCell::Spec{0, {}, {}, 0, false, true}, this);
    startHandle_ = new VideoTrimHandle(true, drags_, [this] { dragChanged(); }, cursors_, this);
    endHandle_ = new VideoTrimHandle(false, drags_, [this] { dragChanged(); }, cursors_, this);
    taps_ = new TapMarks(f_, preview_, this);
    pauses_ = new PauseHighlights(f_, {}, this);
    blade_ = new BladeLayer(
        [this](double t) {
            if (noticed(f_.model, laneOpen(f_.model, ostrel::TrackLane::video))) return;
            preview_.pause();
            preview_.seek(t);
            refused(f_.model, f_.clips.splitAtPlayhead());
        },
        cursors, this);
    blade_->hide();
    makeSiblings();

    AppModel& m = f_.model;
    std::vector<AxisPreview::Watch> watches{
        [this](std::function<void()> changed) { return preview_.watch(std::move(changed)); },
        watchValues({m.bindableEdits(), m.bindableSelectedClip(), m.bindableLockedLanes(), m.bindableTouches(),
                     m.bindableStyle(), m.bindableFootage(), m.bindableSelection(), m.window().bindableTimelineTool(),
                     m.window().bindableAddingTaps(), m.window().bindableCanvasDragging(),
                     f_.hover.bindableSkimAnchor()})};
    watches.push_back(watchValues({m.watch().bindableFilmstrip(), m.watch().bindableTime()}));
    following_ = followNextTurn(this, watchAll(std::move(watches)), [this] { refresh(); });
    setScale(TimelineScale::make(preview_.times().duration, 500), height_);
}

namespace {

VideoTrack* videoTrackIn(QWidget* surface) {
    for (QObject* child : surface->children())
        if (auto* track = dynamic_cast<VideoTrack*>(child)) return track;
    return nullptr;
}

}  // namespace

VideoTrack* VideoTrack::place(QWidget* surface, Features& features, AxisPreview& preview, const TimelineScale& scale,
                              const std::vector<PanelRow>& rows, QPoint origin, CardTiles* cards,
                              const Modifiers* modifiers, CursorStack* cursors, Haptics* haptics) {
    VideoTrack* track = videoTrackIn(surface);
    if (!track) {
        track = new VideoTrack(features, preview, modifiers, cursors, surface);
        track->drags().setHaptics(haptics);
        if (cards)
            track->setCover(cards, [cards](QPointF p) {
                return cards->introTile().contains(p) || cards->outroTile().contains(p);
            });
        track->show();
    }
    double taps = 0;
    for (const auto& r : rows) {
        if (r.kind == PanelRowKind::video) {
            track->setScale(scale, r.height);
            track->move(origin.x(), origin.y() + int(r.y));
        }
        if (r.kind == PanelRowKind::taps) taps = r.height;
    }
    track->setTapRow(taps);
    return track;
}

void VideoTrack::raiseOverlaysIn(QWidget* surface) {
    if (auto* track = videoTrackIn(surface)) track->raiseOverlays();
}

VideoTrack::~VideoTrack() {
    if (cover_) cover_->removeEventFilter(this);
    delete overlay_.data();
    delete skim_.data();
}

void VideoTrack::makeSiblings() {
    if (!parentWidget()) return;
    // The blade's line overhangs the row: drawn in the timeline's area.
    blade_->setLineHost(parentWidget());
    if (!overlay_) overlay_ = new VideoDragOverlay(this, parentWidget());
    if (!skim_) {
        skim_ = new SkimLine(parentWidget());
        skim_->hide();
    }
}

void VideoTrack::setScale(const TimelineScale& scale, double height) {
    scale_ = scale;
    height_ = height;
    tapsHeight_ = 0;
    drags_.setScale(scale);
    refresh();
}

void VideoTrack::setTapRow(double height) {
    tapsHeight_ = height;
    refresh();
}

void VideoTrack::setCover(QWidget* cover, std::function<bool(QPointF)> hits) {
    if (cover_) cover_->removeEventFilter(this);
    cover_ = cover;
    coverHits_ = std::move(hits);
    if (cover_) {
        cover_->setMouseTracking(true);
        cover_->installEventFilter(this);
    }
}

void VideoTrack::raiseOverlays() {
    makeSiblings();
    placeSiblings();
    if (overlay_) overlay_->raise();
    if (skim_) skim_->raise();
    if (blade_->line()) blade_->line()->raise();
}

void VideoTrack::setMarkerHooks(clipmenus::MarkerHooks hooks) {
    hooks_ = std::move(hooks);
    whole_->setMarkerHooks(hooks_);
}

std::vector<ClipCell*> VideoTrack::cells() const { return cells_; }
std::vector<QWidget*> VideoTrack::edgeStrips() const {
    std::vector<QWidget*> out;
    for (auto* e : edges_)
        if (e->isVisibleTo(const_cast<VideoTrack*>(this))) out.push_back(e);
    return out;
}
std::vector<ClipTransitionBadge*> VideoTrack::badges() const { return badges_; }

void VideoTrack::refresh() {
    segs_ = f_.clips.clipSegments();
    const auto t = preview_.times();
    const bool still = preview_.query().isStill();
    const bool locked = videoLocked(f_);
    const double w = std::ceil(scale_.width);
    resize(int(w), int(std::ceil(height_ + tapsHeight_)));

    const auto frames = preview_.readBack().filmstrip();
    film_->setVisible(!still);
    still_->setVisible(still);
    film_->setGeometry(0, 0, int(w), int(height_));
    still_->setGeometry(0, 0, int(w), int(height_));
    if (still) {
        std::optional<QImage> picture = frames.empty() ? preview_.readBack().poster() : std::optional<QImage>(frames[0]);
        still_->set(std::move(picture), preview_.query().primaryDuration());
    } else {
        film_->setFrames(frames);
    }
    auto* shade = static_cast<VideoTrackShade*>(shade_);
    shade->scale = scale_;
    shade->band = height_;
    shade_->setGeometry(0, 0, int(w), int(height_));
    shade_->update();

    whole_->setVisible(segs_.empty() && !still);
    whole_->setGeometry(0, 0, int(w), int(height_));
    whole_->update();
    refreshCells(locked);
    refreshEdges(locked);
    pauses_->setGeometry(0, 0, int(w), int(height_));
    pauses_->setPosition([scale = scale_](double time) { return scale.x(time); });
    pauses_->raise();

    for (bool start : {true, false}) {
        auto* handle = static_cast<VideoTrimHandle*>(trimHandle(start));
        const auto span = start ? videorow::startHandle(scale_, t.trimStart, videorow::kHandleWidth)
                                : videorow::endHandle(scale_, t.trimEnd, videorow::kHandleWidth);
        handle->handleWidth = span.width;
        handle->setGeometry(QRectF(span.x - VideoTrimHandle::kReach, 0, span.width + 2 * VideoTrimHandle::kReach,
                                   height_)
                                .toAlignedRect());
        handle->setVisible(!locked);
        handle->raise();
        handle->update();
    }
    for (auto* b : badges_) b->raise();

    taps_->setVisible(tapsHeight_ > 0);
    taps_->move(0, int(height_));
    taps_->setScale(scale_, tapsHeight_);
    taps_->raise();

    const bool blade = f_.model.window().timelineTool() == TimelineTool::blade && !still && !locked;
    blade_->move(0, 0);
    blade_->setScale(scale_, height_);
    blade_->setVisible(blade);
    if (blade) blade_->raise();
    placeSiblings();
}

void VideoTrack::refreshCells(bool locked) {
    const bool split = segs_.size() > 1;
    // Cells are kept by index, so a drag's cell survives a redraw.
    while (cells_.size() > segs_.size() && !drags_.active()) {
        delete cells_.back();
        cells_.pop_back();
    }
    while (cells_.size() < segs_.size()) {
        auto* cell = new ClipCell(f_, preview_, {}, this);
        cell->show();
        cells_.push_back(cell);
    }
    // The badges wanted now; the ones shown are kept when they are the same.
    std::vector<std::pair<size_t, ostrel::TransitionKind>> wanted;
    for (size_t i = 1; i < segs_.size() && i < cells_.size(); ++i)
        if (const auto kind = f_.clips.transition(int64_t(i))) wanted.push_back({i, *kind});
    bool same = wanted.size() == badges_.size();
    for (size_t k = 0; same && k < wanted.size(); ++k) same = badges_[k]->kind() == wanted[k].second;
    if (!same) {
        for (auto* b : badges_) delete b;
        badges_.clear();
        for (const auto& [i, kind] : wanted) {
            auto* badge = new ClipTransitionBadge(cells_[i], kind, this);
            badge->show();
            badges_.push_back(badge);
        }
    }
    for (size_t k = 0; k < wanted.size(); ++k) {
        badges_[k]->setCell(cells_[wanted[k].first]);
        badges_[k]->move(int(std::lround(scale_.x(segs_[wanted[k].first].start) - ClipTransitionBadge::kSize / 2)),
                         int(std::lround((height_ - ClipTransitionBadge::kSize) / 2)));
    }
    ClipCell::Drag drag{[this](int i, QPointF at, double dx) {
                            drags_.clipChanged(i, at.x(), dx, segs_);
                            dragChanged();
                        },
                        [this](int i, QPointF at) {
                            drags_.clipEnded(i, at.x(), segs_);
                            dragChanged();
                        }};
    // The handles stand over the cells: each chip keeps off them.
    const auto t = preview_.times();
    const auto startHandle = videorow::startHandle(scale_, t.trimStart, videorow::kHandleWidth);
    const auto endHandle = videorow::endHandle(scale_, t.trimEnd, videorow::kHandleWidth);
    for (size_t i = 0; i < cells_.size(); ++i) {
        ClipCell* cell = cells_[i];
        if (i >= segs_.size()) {
            cell->hide();
            continue;
        }
        const auto& seg = segs_[i];
        cell->setSpec({int(i), seg.label, f_.clips.recordingStartingAt(int64_t(i)), seg.duration, split, false});
        const auto frame = videorow::clipFrame(scale_, seg.start, seg.duration);
        cell->setGeometry(QRectF(frame.x, 0, frame.width, height_).toAlignedRect());
        if (locked) {
            cell->setChipSpan(0, std::nullopt);
        } else {
            const auto chip = videorow::chipSpan(frame, startHandle, endHandle, cell->chip().leading);
            cell->setChipSpan(chip.x - cell->x(), chip.width);
        }
        cell->setDrag(split && !locked ? std::optional<ClipCell::Drag>(drag) : std::nullopt);
        cell->setFaded(drags_.moveDrag() && drags_.moveDrag()->index == int(i));
        cell->show();
        cell->raise();
    }
}

void VideoTrack::refreshEdges(bool locked) {
    const auto edges = locked ? std::vector<videorow::Edge>{} : videorow::edgeStrips(scale_, segs_);
    while (edges_.size() < edges.size())
        edges_.push_back(new VideoEdgeStrip(drags_, [this] { dragChanged(); }, cursors_, this));
    for (size_t i = 0; i < edges_.size(); ++i) {
        auto* strip = static_cast<VideoEdgeStrip*>(edges_[i]);
        if (i >= edges.size()) {
            strip->hide();
            continue;
        }
        strip->set(edges[i]);
        strip->setGeometry(QRectF(edges[i].x, 0, videorow::kEdgeStrip, height_).toAlignedRect());
        strip->show();
        strip->raise();
    }
}

void VideoTrack::dragChanged() {
    for (size_t i = 0; i < cells_.size(); ++i)
        cells_[i]->setFaded(drags_.moveDrag() && drags_.moveDrag()->index == int(i));
    startHandle_->update();
    endHandle_->update();
    shade_->update();
    if (!drags_.active()) refresh();
    if (overlay_) overlay_->update();
}

void VideoTrack::placeSiblings() {
    if (!parentWidget()) return;
    makeSiblings();
    const QPoint at = pos();
    if (overlay_) {
        overlay_->setGeometry(at.x(), int(at.y() - kVideoOverhang), width(), int(kVideoOverhang + height_ + 8));
        overlay_->setVisible(isVisible());
        overlay_->update();
    }
    if (skim_) {
        const bool skimming = f_.hover.skimAnchor().has_value() && isVisible();
        if (skimming) {
            const auto s = videorow::skimLine(scale_, preview_.time(), videorow::openingLead(preview_.times().cards.intro));
            skim_->place(at.x() + s.frameX + SkimLine::kFrame / 2, at.y(), height_, QString::fromStdString(s.label));
        }
        skim_->setVisible(skimming);
    }
}

void VideoTrack::paintDrags(QPainter& p, double top) const {
    p.save();
    p.translate(0, top);
    const auto t = preview_.times();
    const double lead = videorow::openingLead(t.cards.intro);
    const double raise = -videorow::kLabelRaise;
    auto inside = [this](int i) { return i >= 0 && size_t(i) < segs_.size(); };
    if (const auto& e = drags_.edgeDrag(); e && inside(e->index)) {
        const auto& seg = segs_[size_t(e->index)];
        const auto pv = videorow::edgePreview(scale_, seg.start, seg.duration, e->leading, e->time);
        paintYellowOutline(p, QRectF(pv.outline.x, 0, pv.outline.width, height_), true);
        paintTimeLabel(p, pv.label.x, raise, pv.label.text);
    }
    if (const auto& s = drags_.slipDrag(); s && inside(s->index)) {
        const auto& seg = segs_[size_t(s->index)];
        if (const auto range = f_.clips.slipPreview(s->index, drags_.slipSeconds(s->index, s->dx))) {
            const auto pv = videorow::slipPreview(scale_, seg.start, seg.duration, *range);
            paintYellowOutline(p, QRectF(pv.outline.x, 0, pv.outline.width, height_), true);
            paintTimeLabel(p, pv.label.x, raise, pv.label.text);
        }
    }
    if (const auto& r = drags_.rollDrag()) {
        paintCutMarker(p, scale_.x(r->time), 0, height_, AxisLook::yellow());
        const auto label = videorow::cutAt(scale_, r->time, t.trimStart);
        paintTimeLabel(p, label.x, raise, label.text);
    }
    if (const auto& m = drags_.moveDrag()) {
        const int slot = videorow::dropSlot(scale_, m->x, segs_);
        if (!segs_.empty()) paintCutMarker(p, scale_.x(videorow::dropTime(slot, segs_)), 0, height_, AxisLook::accent(palette()));
    }
    if (const auto& trim = drags_.trimming()) {
        const auto frame = videorow::trimFrame(scale_, t.trimStart, t.trimEnd, videorow::kHandleWidth);
        paintYellowOutline(p, QRectF(frame.x, 0, frame.width, height_), false);
        const auto label = videorow::trimReadout(scale_, *trim, t.trimStart, t.trimEnd, lead);
        paintTimeLabel(p, label.x, raise, label.text);
    }
    p.restore();
}

void VideoTrack::hover(std::optional<double> x) {
    if (x && !drags_.active() && !f_.model.window().canvasDragging()) {
        f_.hover.skim(std::fmin(scale_.upper, std::fmax(scale_.lower, scale_.time(*x))));
    } else {
        f_.hover.skim(std::nullopt);
    }
    placeSiblings();
}

void VideoTrack::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() == Qt::NoButton) hover(event->position().x());
}

void VideoTrack::leaveEvent(QEvent*) { hover(std::nullopt); }

void VideoTrack::moveEvent(QMoveEvent*) { placeSiblings(); }
void VideoTrack::showEvent(QShowEvent*) { placeSiblings(); }
void VideoTrack::hideEvent(QHideEvent*) {
    if (overlay_) overlay_->hide();
    if (skim_) skim_->hide();
}

bool VideoTrack::forward(QWidget* target, QMouseEvent* event, QPointF at) {
    // Up from the widget under the pointer until one takes it, as Qt would.
    for (QWidget* w = target; w; w = w == this ? nullptr : w->parentWidget()) {
        const QPointF local = w->mapFrom(this, at);
        QMouseEvent copy(event->type(), local, event->scenePosition(), event->globalPosition(), event->button(),
                         event->buttons(), event->modifiers());
        copy.setAccepted(true);
        QCoreApplication::sendEvent(w, &copy);
        if (copy.isAccepted()) {
            forwardTo_ = w;
            return true;
        }
    }
    return false;
}

void VideoTrack::hoverGrab(QWidget* under) {
    const bool grab = under && (under == startHandle_ || under == endHandle_ ||
                                std::find(edges_.begin(), edges_.end(), under) != edges_.end());
    QWidget* part = grab ? under : nullptr;
    if (part == hoveredGrab_) return;
    if (hoveredGrab_) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(hoveredGrab_, &leave);
    }
    hoveredGrab_ = part;
    if (part) {
        QEnterEvent enter{QPointF(), QPointF(), QPointF()};
        QCoreApplication::sendEvent(part, &enter);
    }
}

bool VideoTrack::eventFilter(QObject* watched, QEvent* event) {
    if (watched != cover_ || !isVisible()) return QWidget::eventFilter(watched, event);
    QWidget* cover = cover_;
    auto targetAt = [this](QPointF at) -> QWidget* {
        QWidget* child = childAt(at.toPoint());
        return child ? child : this;
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPointF at = mapFromGlobal(cover->mapToGlobal(me->position()));
        forwardTo_ = nullptr;
        if ((coverHits_ && coverHits_(me->position())) || !rect().contains(at.toPoint())) return false;
        forward(targetAt(at), me, at);
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPointF at = mapFromGlobal(cover->mapToGlobal(me->position()));
        if (me->buttons() != Qt::NoButton) {
            if (!forwardTo_) return false;
            QMouseEvent copy(me->type(), forwardTo_->mapFrom(this, at), me->scenePosition(), me->globalPosition(),
                             me->button(), me->buttons(), me->modifiers());
            QCoreApplication::sendEvent(forwardTo_, &copy);
            return true;
        }
        const bool mine = rect().contains(at.toPoint()) && !(coverHits_ && coverHits_(me->position()));
        hover(mine ? std::optional<double>(at.x()) : std::nullopt);
        if (mine && blade_->isVisible() && blade_->geometry().contains(at.toPoint()))
            blade_->hover(at.x() - blade_->x());
        else if (blade_->pointer())
            blade_->leave();
        QWidget* under = mine ? targetAt(at) : nullptr;
        hoverGrab(under);
        if (under && under != this && under->testAttribute(Qt::WA_SetCursor))
            cover->setCursor(under->cursor());
        else
            cover->unsetCursor();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        if (!forwardTo_) return false;
        auto* me = static_cast<QMouseEvent*>(event);
        const QPointF at = mapFromGlobal(cover->mapToGlobal(me->position()));
        QPointer<QWidget> target = forwardTo_;
        forwardTo_ = nullptr;
        QMouseEvent copy(me->type(), target->mapFrom(this, at), me->scenePosition(), me->globalPosition(),
                         me->button(), me->buttons(), me->modifiers());
        QCoreApplication::sendEvent(target, &copy);
        return true;
    }
    case QEvent::ContextMenu: {
        auto* ce = static_cast<QContextMenuEvent*>(event);
        const QPointF at = mapFromGlobal(cover->mapToGlobal(QPointF(ce->pos())));
        if ((coverHits_ && coverHits_(QPointF(ce->pos()))) || !rect().contains(at.toPoint())) return false;
        for (QWidget* w = targetAt(at); w; w = w == this ? nullptr : w->parentWidget()) {
            QContextMenuEvent copy(ce->reason(), w->mapFrom(this, at.toPoint()), ce->globalPos(), ce->modifiers());
            copy.setAccepted(true);
            QCoreApplication::sendEvent(w, &copy);
            if (copy.isAccepted()) break;
        }
        return true;
    }
    case QEvent::ToolTip: {
        auto* he = static_cast<QHelpEvent*>(event);
        const QPointF at = mapFromGlobal(cover->mapToGlobal(QPointF(he->pos())));
        if ((coverHits_ && coverHits_(QPointF(he->pos()))) || !rect().contains(at.toPoint())) return false;
        for (QWidget* w = targetAt(at); w; w = w == this ? nullptr : w->parentWidget()) {
            QHelpEvent copy(QEvent::ToolTip, w->mapFrom(this, at.toPoint()), he->globalPos());
            if (w->toolTip().isEmpty() && w != taps_) continue;
            QCoreApplication::sendEvent(w, &copy);
            return true;
        }
        QToolTip::hideText();
        return true;
    }
    case QEvent::Leave:
        hover(std::nullopt);
        hoverGrab(nullptr);
        if (blade_->pointer()) blade_->leave();
        return false;
    default: return QWidget::eventFilter(watched, event);
    }
}

}  // namespace nimbalo
