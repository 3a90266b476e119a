#include "NimbaloApp/timeline/widgets/TimelinePanel.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/kit/DesktopSeams.h"
#include "NimbaloApp/kit/MenuInputs.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Defaults.h"
#include "NimbaloApp/timeline/SuggestionWatch.h"
#include "NimbaloApp/timeline/WindowAxis.h"
#include "NimbaloApp/timeline/widgets/AddTrackMenu.h"
#include "NimbaloApp/timeline/widgets/CardTiles.h"
#include "NimbaloApp/timeline/widgets/CoverTrack.h"
#include "NimbaloApp/timeline/widgets/DeviceTracksView.h"
#include "NimbaloApp/timeline/widgets/TimelineContent.h"
#include "NimbaloApp/timeline/widgets/TimelineHeader.h"
#include "NimbaloApp/timeline/widgets/TimelineNoticeView.h"
#include "NimbaloApp/timeline/widgets/TrackLabels.h"

namespace nimbalo {

namespace {

// The strip along the panel's top edge that resizes it.
class PanelGrip : public QWidget {
public:
    explicit PanelGrip(TimelinePanel* panel) : QWidget(panel), panel_(panel) {
        setCursor(Qt::SizeVerCursor);
        setToolTip("Drag to make the timeline taller or shorter");
        setAccessibleName("Timeline height");
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = palette().color(QPalette::WindowText);
        c.setAlphaF(0.25f);
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(width() / 2.0 - 18, height() / 2.0 - 2, 36, 4), 2, 2);
        p.fillPath(capsule, c);
    }
    void mousePressEvent(QMouseEvent* e) override { pressY_ = e->globalPosition().y(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!pressY_) return;
        const double dy = e->globalPosition().y() - *pressY_;
        if (!moving_ && std::abs(dy) < 1) return;
        moving_ = true;
        panel_->gripMoved(dy);
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        pressY_.reset();
        moving_ = false;
        panel_->gripEnded();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) panel_->adjustHeight(e->key() == Qt::Key_Up);
    }

private:
    TimelinePanel* panel_;
    std::optional<double> pressY_;
    bool moving_ = false;
};

}  // namespace

TimelinePanel::TimelinePanel(Features& features, AxisPreview preview, Defaults& settings, QWidget* parent,
                             std::shared_ptr<const MenuInputs> menus, TimelineServices services)
    : QWidget(parent), f_(features), preview_(std::move(preview)), settings_(settings) {
    setObjectName("timelinePanel");
    setAutoFillBackground(true);
    setAttribute(Qt::WA_AcceptTouchEvents);
    grabGesture(Qt::PinchGesture);
    grip_ = new PanelGrip(this);
    if (!menus) {
        // Without the application's menu inputs the add menus act on this window.
        auto own = std::make_shared<MenuInputs>();
        own->featuresOf = [&f = f_](const AppModel&) { return &f; };
        menus = own;
    }
    if (!services.modifiers) {
        ownModifiers_ = std::make_unique<DesktopModifiers>(&settings_);
        services.modifiers = ownModifiers_.get();
    }
    if (!services.styles.copyStyle) services.styles.copyStyle = menus->later.copyStyle;
    if (!services.styles.pasteStyle) services.styles.pasteStyle = menus->later.pasteStyle;
    header_ = new TimelineHeader(f_, preview_, menus, this);
    labels_ = new TrackLabels(f_, this);
    trackMenu_ = new AddTrackMenu(f_, menus);
    labels_->setTrackMenu(trackMenu_);
    content_ = new TimelineContent(f_, preview_, this, std::move(services));
    notice_ = new TimelineNoticeView(f_.model, parent ? parent : this);
    auto& m = f_.model;
    const AxisPreview::Watch modelWatch = watchValues({
        m.bindableTitles(), m.bindableCallouts(), m.bindableCaptions(), m.bindableShots(), m.bindableCensors(),
        m.bindableRotationMarkers(), m.bindableFoldMarkers(), m.bindableExtraTracks(), m.bindableAudio(),
        m.bindableStyle(), m.bindableOuterVideo(), m.bindableOuterVideoOffset(), m.bindableOffLanes(),
        m.bindableLockedLanes(), m.bindableSelection(), m.bindableCards(), m.bindableTouches(),
        m.window().bindableAddingTaps(), m.window().bindableTimelineZoom(), m.bindableFootage(),
        // what decides the key lanes' rows
        m.bindableAlsoSelected(), m.window().bindableShowKeyLanes(), m.bindableEdits(),
    });
    // Spans, not the playhead: playing lays nothing out again. The
    // suggestions decide whether their row is there.
    const AxisPreview* axis = &preview_;
    const AxisPreview::Watch axisWatch = [axis](std::function<void()> changed) { return axis->watchSpans(changed); };
    following_ = followNextTurn(this, watchAll({modelWatch, axisWatch, suggestionsWatch(f_, preview_),
                                                [this](std::function<void()> changed) {
                                                    return settings_.watch(kHeightKey, std::move(changed));
                                                }}),
                                [this] { relayout(); });
    relayout();
}

TimelinePanel::~TimelinePanel() {
    if (notice_->parent() != this) delete notice_;
}

TimelinePanel* TimelinePanel::make(Features& features, std::shared_ptr<const MenuInputs> menus,
                                   TimelineServices services) {
    Defaults* store = features.model.settingsStore();
    return new TimelinePanel(features, windowAxis(features), store ? *store : Defaults::shared(), nullptr,
                             std::move(menus), std::move(services));
}

double TimelinePanel::storedHeight() const {
    const auto v = settings_.object(kHeightKey);
    bool ok = false;
    const double h = v ? v->toDouble(&ok) : 0;
    return ok ? h : PanelHeight::kDefaultStored;
}

void TimelinePanel::relayout() {
    const auto times = preview_.times();
    const auto source = PanelSource::read(f_, preview_.query().isStill());
    height_ = PanelHeight::of(source.counts, storedHeight());
    rows_ = panelRows(source.counts, height_.video);
    setFixedHeight(int(height_.current));
    const double zoom = f_.model.window().timelineZoom();
    pinchBase_ = zoom;
    const double laneWidth = std::max(width() - PanelHeight::kLabelWidth, 0.0);
    const auto scale = TimelineScale::fitted(laneWidth, zoom, times.introLead(), times.duration, times.outroTail());
    const int laneTop = int(PanelHeight::kGrip + PanelHeight::kHeader);
    grip_->setGeometry(0, 0, width(), int(PanelHeight::kGrip));
    header_->setGeometry(0, int(PanelHeight::kGrip), width(), int(PanelHeight::kHeader));
    labels_->setGeometry(0, laneTop, int(PanelHeight::kLabelWidth), height() - laneTop);
    content_->setGeometry(int(PanelHeight::kLabelWidth), laneTop, int(laneWidth), height() - laneTop);
    labels_->setRows(rows_, laneLabels(source.labels));
    content_->lay(rows_, source.counts, scale, zoom);
    content_->cover()->setSpans(source.coverSpans);
    content_->devices()->refresh();
    content_->cards()->update();
    trackMenu_->refresh();
    // A new width keeps the playhead in view, once the scroll view has its size.
    if (scale.width != lastWidth_) {
        lastWidth_ = scale.width;
        QTimer::singleShot(0, this, [this] { content_->centrePlayhead(); });
    }
    placeNotice();
}

void TimelinePanel::gripMoved(double translationY) {
    if (!resizeOrigin_) resizeOrigin_ = height_.current;
    settings_.set(kHeightKey, height_.dragged(*resizeOrigin_, translationY));
}

void TimelinePanel::adjustHeight(bool increment) { settings_.set(kHeightKey, height_.adjusted(increment)); }

void TimelinePanel::pinch(double magnification, bool ended) {
    auto& w = f_.model.window();
    const double zoom = panelzoom::pinched(pinchBase_, magnification);
    if (zoom != w.timelineZoom()) w.setTimelineZoom(zoom);
    if (ended) pinchBase_ = w.timelineZoom();
}

bool TimelinePanel::event(QEvent* e) {
    if (e->type() == QEvent::NativeGesture) {
        auto* g = static_cast<QNativeGestureEvent*>(e);
        if (g->gestureType() == Qt::ZoomNativeGesture) {
            // Each step reports its own change; the pinch multiplies them up.
            pinch(f_.model.window().timelineZoom() / pinchBase_ * (1 + g->value()), false);
            return true;
        }
        if (g->gestureType() == Qt::EndNativeGesture) {
            pinch(1, true);
            return true;
        }
    }
    if (e->type() == QEvent::ParentChange && notice_->parent() != parentWidget() && parentWidget()) {
        notice_->setParent(parentWidget());
        // Reparenting hides it; only a notice of the moment shows again.
        notice_->setVisible(f_.model.window().timelineNotice().has_value());
        placeNotice();
    }
    return QWidget::event(e);
}

void TimelinePanel::resizeEvent(QResizeEvent*) { relayout(); }

void TimelinePanel::moveEvent(QMoveEvent*) { placeNotice(); }

void TimelinePanel::placeNotice() {
    notice_->adjustSize();
    // The capsule's bottom stands 8 points above the panel; the view's own
    // margins leave room for its shadow.
    const QPoint corner = notice_->parent() == this ? QPoint(0, 0) : pos();
    notice_->placeAt(QPoint(corner.x() + 14 - 6, corner.y() - 8 - notice_->height() + 8));
    notice_->raise();
}

void TimelinePanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor c = palette().color(QPalette::WindowText);
    c.setAlphaF(0.15f);
    p.fillRect(QRectF(0, 0, width(), 1), c);
}

}  // namespace nimbalo
