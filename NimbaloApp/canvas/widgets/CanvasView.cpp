#include "NimbaloApp/canvas/widgets/CanvasView.h"
#include "NimbaloApp/editing/commands/Commands.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QResizeEvent>
#include <vector>

#include <cmath>

#include "NimbaloApp/canvas/CanvasDrop.h"
#include "NimbaloApp/canvas/widgets/CanvasLook.h"
#include "NimbaloApp/canvas/widgets/CanvasNotice.h"
#include "NimbaloApp/canvas/widgets/EditingOverlay.h"
#include "NimbaloApp/canvas/widgets/EmptyCanvas.h"
#include "NimbaloApp/canvas/widgets/PlaybackBar.h"
#include "NimbaloApp/canvas/widgets/SafeZonesOverlay.h"
#include "NimbaloApp/canvas/widgets/StageCatcher.h"
#include "NimbaloApp/canvas/widgets/ZoomAreaDrawer.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

namespace {

constexpr double kStageRadius = 6;
constexpr double kFrameSeconds = 1.0 / 60;
// The timeline panel's height until it brings its own ("timelineHeight").
constexpr int kTimelineHeight = 236;

// The dashed accent outline of a file drag over the canvas.
class DropHighlight final : public QWidget {
public:
    explicit DropHighlight(QWidget* parent) : QWidget(parent) {
        setObjectName("dropHighlight");
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(CanvasLook::accent(), 3, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setDashPattern({10.0 / 3, 6.0 / 3});
        pen.setMiterLimit(10);
        painter.strokePath(CanvasLook::innerRounded(QRectF(rect()).adjusted(12, 12, -12, -12), 12, 3), pen);
    }
};

// Whether `layers` (none left out) are the parent's topmost children, bottom first.
bool stackedInOrder(const std::vector<QWidget*>& layers) {
    QWidget* parent = nullptr;
    for (QWidget* l : layers)
        if (l) parent = l->parentWidget();
    if (!parent) return true;
    const QObjectList& children = parent->children();
    qsizetype at = children.size();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if (!*it) continue;
        // The next layer down sits right below, skipping children that are not widgets.
        do {
            --at;
        } while (at >= 0 && !children[at]->isWidgetType());
        if (at < 0 || children[at] != *it) return false;
    }
    return true;
}

QRegion rounded(QSize size) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), kStageRadius, kStageRadius);
    return QRegion(path.toFillPolygon().toPolygon());
}

template <class T>
void listen(std::vector<QPropertyNotifier>& into, QBindable<T> bindable, CanvasView* view) {
    into.push_back(bindable.addNotifier([view] { view->refresh(); }));
}

}  // namespace

CanvasView::CanvasView(Features& features, CanvasParts parts, bool showsTimeline, QWidget* parent)
    : QWidget(parent), features_(features), parts_(parts), showsTimeline_(showsTimeline) {
    setObjectName("canvas");
    setAcceptDrops(true);
    stage_ = parts.stage ? parts.stage : new QWidget;
    stage_->setParent(this);
    stage_->setAccessibleName("Preview");
    StartScreenParts start;
    start.run = parts.zeroTouch;
    start.reduceMotion = parts.reduceMotion;
    startScreen_ = new EmptyCanvas(features, std::move(start), this);
    if (parts.posing) posing_ = parts.posing(this);
    editing_ = new EditingOverlay(features, parts.points, parts.haptics, parts.measure, parts.cursors, this);
    editing_->setUnder(posing_);
    drawer_ = new ZoomAreaDrawer(features, parts.cursors, this);
    focusCatcher_ = new StageCatcher(features, StageCatcher::Pick::focus, parts.cursors, this);
    tapCatcher_ = new StageCatcher(features, StageCatcher::Pick::taps, parts.cursors, this);
    safeZones_ = new SafeZonesOverlay(this);
    if (parts.notePointer) notePointer_ = parts.notePointer(this);
    errorNotice_ = new CanvasNotice(CanvasNotice::Shape::rounded, QMargins(10, 10, 10, 10), this);
    drawingHint_ = new CanvasNotice(CanvasNotice::Shape::capsule, QMargins(12, 8, 12, 8), this);
    tapBar_ = new CanvasNotice(CanvasNotice::Shape::capsule, QMargins(12, 6, 8, 6), this);
    tapBar_->setContent("hand.tap", "Click the screen to add a tap \u00b7 Esc when done");
    QPushButton* done = tapBar_->addButton("Done", true);
    connect(done, &QPushButton::clicked, this, [this] { features_.model.window().setAddingTaps(false); });
    dropHighlight_ = new DropHighlight(this);
    if (showsTimeline) {
        // The timeline panel comes with the timeline; until then, its place.
        timeline_ = new QWidget(this);
        timeline_->setObjectName("timelinePanel");
        timeline_->setFixedHeight(kTimelineHeight);
    } else {
        playbackBar_ = new PlaybackBar(features.model.query(), features.model.transport(), this);
    }
    morph_.jump(QSizeF(StageGeometry::renderSize(shownShape())));
    watch();
    refresh();
}

CanvasView::~CanvasView() {
    watches_.clear();
    if (frame_) frame_->cancel();
}

void CanvasView::watch() {
    AppModel& m = features_.model;
    WindowState& w = m.window();
    listen(watches_, m.bindableSelection(), this);
    listen(watches_, m.bindableTitles(), this);
    listen(watches_, m.bindableShots(), this);
    listen(watches_, m.bindableCensors(), this);
    listen(watches_, m.bindableEdits(), this);
    listen(watches_, m.bindableAspect(), this);
    listen(watches_, m.bindableOffLanes(), this);
    listen(watches_, m.bindableLockedLanes(), this);
    listen(watches_, m.bindableScene(), this);
    listen(watches_, m.bindableFootage(), this);
    listen(watches_, w.bindableDrawingZoom(), this);
    listen(watches_, w.bindableDrawingCensor(), this);
    listen(watches_, w.bindableAddingTaps(), this);
    listen(watches_, w.bindablePickingFocus(), this);
    listen(watches_, w.bindableShowSafeZones(), this);
    listen(watches_, w.bindableEditingTitle(), this);
    listen(watches_, w.bindableMode(), this);
    listen(watches_, w.bindableShownAspect(), this);
    if (const ostrel::PreviewFaces* const c = parts_.preview) {
        // The playhead moves every step while playing: only what follows it repaints.
        watches_.push_back(c->watch->bindableTime().addNotifier([this] { timeMoved(); }));
        listen(watches_, c->watch->bindableError(), this);
        listen(watches_, c->watch->bindableIsPlaying(), this);
    }
}

ostrel::OutputAspect CanvasView::shownShape() const {
    const AppModel& m = features_.model;
    return m.window().shownAspect().value_or(m.aspect());
}

QWidget* CanvasView::bottom() const { return timeline_ ? timeline_ : static_cast<QWidget*>(playbackBar_); }

void CanvasView::setTimelinePanel(QWidget* panel) {
    if (!showsTimeline_ || !panel) return;
    delete timeline_;
    timeline_ = panel;
    timeline_->setParent(this);
    // The panel sets its own height as its rows come and go, a turn after
    // the edit: the stage takes the room it leaves or gives it up.
    timeline_->installEventFilter(this);
    refresh();
}

QRectF CanvasView::canvasArea() const {
    const int below = hasRecording_ && bottom() ? bottom()->sizeHint().height() : 0;
    const int fixed = hasRecording_ && timeline_ ? timeline_->height() : below;
    return QRectF(0, 0, width(), std::max(0, height() - std::max(below, fixed)));
}

QRectF CanvasView::stageRect() const {
    const QRectF area = canvasArea();
    return morph_.rect(area.size(), features_.model.scheduler().now()).translated(area.topLeft());
}

void CanvasView::refresh() {
    AppModel& m = features_.model;
    const WindowState& w = m.window();
    hasRecording_ = m.input().has_value();
    follow(QSizeF(StageGeometry::renderSize(shownShape())));

    const bool drawing = w.drawingZoom() || w.drawingCensor();
    startScreen_->setVisible(!hasRecording_);
    startScreen_->setTargeted(!hasRecording_ && dropTargeted_);
    stage_->setVisible(hasRecording_);
    drawer_->setVisible(hasRecording_ && drawing);
    editing_->setVisible(hasRecording_ && !drawing && !w.addingTaps());
    // A photographic scene has no device to pose nor areas on its screen.
    editing_->setShowsAreas(!m.scene().has_value());
    if (posing_) posing_->setVisible(editing_->isVisibleTo(this));
    focusCatcher_->setVisible(hasRecording_ && w.pickingFocus());
    tapCatcher_->setVisible(hasRecording_ && w.addingTaps());
    safeZones_->setAspect(shownShape());
    safeZones_->setVisible(hasRecording_ && w.showSafeZones());

    const auto error = parts_.preview ? parts_.preview->query->error() : std::nullopt;
    if (error) errorNotice_->setContent("exclamationmark.triangle.fill", QString::fromStdString(*error));
    errorNotice_->setVisible(hasRecording_ && error.has_value());
    if (drawing)
        drawingHint_->setContent(w.drawingCensor() ? "eye.slash" : "plus.viewfinder",
                                 w.drawingCensor() ? "Drag over what to blur \u00b7 Esc to cancel"
                                                   : "Drag over the screen to choose the area to zoom to \u00b7 "
                                                     "Esc to cancel");
    drawingHint_->setVisible(hasRecording_ && drawing);
    tapBar_->setVisible(hasRecording_ && w.addingTaps());
    dropHighlight_->setVisible(hasRecording_ && dropTargeted_);
    if (QWidget* below = bottom()) below->setVisible(hasRecording_);
    if (playbackBar_) playbackBar_->refresh();

    // From the bottom: the stage, the posing layer, the editing overlay or
    // the drawer, the catchers, the safe zones, the notes' pointer, the
    // notices, the drop highlight.
    // Raised only when out of order: each raise repaints the stage under it,
    // and this runs on every step of the playhead.
    const std::vector<QWidget*> layers{posing_, static_cast<QWidget*>(editing_), static_cast<QWidget*>(drawer_),
                                       static_cast<QWidget*>(focusCatcher_), static_cast<QWidget*>(tapCatcher_),
                                       static_cast<QWidget*>(safeZones_), notePointer_,
                                       static_cast<QWidget*>(errorNotice_), static_cast<QWidget*>(drawingHint_),
                                       static_cast<QWidget*>(tapBar_), dropHighlight_};
    if (!stackedInOrder(layers))
        for (QWidget* layer : layers)
            if (layer) layer->raise();
    place();
    editing_->update();
    update();
}

void CanvasView::timeMoved() {
    if (playbackBar_) playbackBar_->refresh();
    if (editing_->isVisible()) editing_->timeMoved();
}

void CanvasView::follow(QSizeF shape) {
    if (shape == morph_.target()) return;
    const bool reduced = parts_.reduceMotion && parts_.reduceMotion->enabled();
    if (reduced) {
        morph_.jump(shape);
        return;
    }
    morph_.morph(shape, features_.model.scheduler().now());
    if (!frame_ || frame_->isCancelled())
        frame_ = features_.model.scheduler().after(kFrameSeconds, [this] { step(); });
}

void CanvasView::step() {
    frame_.reset();
    place();
    update();
    if (morph_.moving(features_.model.scheduler().now()))
        frame_ = features_.model.scheduler().after(kFrameSeconds, [this] { step(); });
}

void CanvasView::place() {
    const QRectF area = canvasArea();
    if (QWidget* below = bottom()) {
        const int h = timeline_ ? timeline_->height() : below->sizeHint().height();
        below->setGeometry(0, int(area.bottom()), width(), h);
    }
    startScreen_->setGeometry(area.toRect());
    dropHighlight_->setGeometry(area.toRect());
    const QRect stage = stageRect().toRect();
    for (QWidget* layer : {stage_, static_cast<QWidget*>(editing_), static_cast<QWidget*>(drawer_),
                           static_cast<QWidget*>(focusCatcher_), static_cast<QWidget*>(tapCatcher_),
                           static_cast<QWidget*>(safeZones_)})
        layer->setGeometry(stage);
    if (posing_) posing_->setGeometry(stage);
    if (notePointer_) notePointer_->setGeometry(stage);
    if (!stage.isEmpty() && stage.size() != maskSize_) {
        maskSize_ = stage.size();
        stage_->setMask(rounded(maskSize_));
    }
    placeNotices();
}

void CanvasView::placeNotices() {
    const QRectF area = canvasArea();
    const auto put = [&](CanvasNotice* notice, int top) {
        notice->adjustSize();
        const QSize size = notice->sizeHint().expandedTo(notice->minimumSizeHint());
        notice->setGeometry(int(area.center().x() - size.width() / 2.0), int(area.top()) + top, size.width(),
                            size.height());
    };
    put(errorNotice_, 16);
    put(drawingHint_, 14);
    put(tapBar_, 14);
}

void CanvasView::paintEvent(QPaintEvent* event) {
    const QRectF stage = hasRecording_ ? stageRect() : QRectF();
    const qreal ratio = devicePixelRatioF();
    // An opaque stage hides what lies under it but for its rounded corners.
    const QRect covered =
        hasRecording_ && stage_->isVisible() && stage_->testAttribute(Qt::WA_OpaquePaintEvent) ? stage_->geometry() : QRect();
    if (backdrop_.size() != size() * ratio || backdrop_.devicePixelRatio() != ratio || backdropStage_ != stage ||
        backdropShadow_ != hasRecording_ || backdropCovered_ != covered) {
        // Drawn again into the same picture when only the stage moved: a new
        // one's memory is first touched, page by page, by the fill below.
        if (backdrop_.size() != size() * ratio) backdrop_ = QPixmap(size() * ratio);
        backdrop_.setDevicePixelRatio(ratio);
        backdropStage_ = stage;
        backdropShadow_ = hasRecording_;
        backdropCovered_ = covered;
        QPainter p(&backdrop_);
        p.fillRect(rect(), CanvasLook::surface());
        if (hasRecording_) {
            if (!covered.isEmpty()) {
                // The rings are drawn only where they can show: each fills the stage's whole size.
                const int corner = int(std::ceil(kStageRadius)) + 1;
                QRegion shown(rect());
                shown -= covered.adjusted(corner, 0, -corner, 0);
                shown -= covered.adjusted(0, corner, 0, -corner);
                p.setClipRegion(shown);
            }
            // A soft shadow: black at 25 % under the stage, 18 pt of blur, 6 pt down.
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF below = stage.translated(0, 6);
            constexpr int kRings = 9;
            for (int i = kRings; i > 0; --i) {
                const double grow = 18.0 * i / kRings;
                QPainterPath ring;
                ring.addRoundedRect(below.adjusted(-grow / 2, -grow / 2, grow / 2, grow / 2), kStageRadius + grow / 2,
                                    kStageRadius + grow / 2);
                p.fillPath(ring, QColor(0, 0, 0, int(255 * 0.25 / kRings)));
            }
        }
    }
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.drawPixmap(dirty, backdrop_, QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

void CanvasView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool CanvasView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == timeline_ && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->oldSize().height() != timeline_->height()) {
        place();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    // A click around the stage clears the selection; one on the stage that
    // no overlay took does nothing.
    if (event->button() == Qt::LeftButton && !stageRect().contains(event->position()))
        features_.model.select(std::nullopt);
}

std::unique_ptr<QMenu> CanvasView::stageMenu() {
    auto menu = std::make_unique<QMenu>(this);
    const Command& snapshot = Commands::get(CommandId::copySnapshot);
    connect(menu->addAction(QString::fromStdString(snapshot.title)), &QAction::triggered, this, [this, &snapshot] {
        if (snapshot.enabled(features_)) snapshot.run(features_, CommandCall{});
    });
    return menu;
}

void CanvasView::contextMenuEvent(QContextMenuEvent* event) {
    if (!hasRecording_ || !stageRect().contains(event->pos())) return;
    QMenu* menu = stageMenu().release();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool CanvasView::drop(const std::vector<std::filesystem::path>& files) {
    return CanvasDrop::carryOut(features_, CanvasDrop::plan(files, hasRecording_));
}

void CanvasView::setDropTargeted(bool targeted) {
    if (targeted == dropTargeted_) return;
    dropTargeted_ = targeted;
    refresh();
}

void CanvasView::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls()) return event->ignore();
    event->acceptProposedAction();
    setDropTargeted(true);
}

void CanvasView::dragLeaveEvent(QDragLeaveEvent* event) {
    setDropTargeted(false);
    QWidget::dragLeaveEvent(event);
}

void CanvasView::dropEvent(QDropEvent* event) {
    setDropTargeted(false);
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
    event->setAccepted(drop(files));
}

void CanvasView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

}  // namespace nimbalo
