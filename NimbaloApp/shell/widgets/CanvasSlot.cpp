#include "NimbaloApp/shell/widgets/CanvasSlot.h"

#include <QEvent>
#include <QVBoxLayout>

#include "NimbaloApp/canvas/widgets/CanvasView.h"
#include "NimbaloApp/canvas/widgets/PlaybackBar.h"
#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/notes/widgets/NotePins.h"
#include "NimbaloApp/notes/widgets/NotePointer.h"
#include "NimbaloApp/posing/widgets/PosingLayer.h"
#include "NimbaloApp/preview/widgets/PreviewWidget.h"
#include "NimbaloApp/shell/widgets/Placeholder.h"
#include "NimbaloApp/timeline/widgets/TimelineNoticeView.h"
#include "NimbaloApp/timeline/widgets/TimelinePanel.h"
#include "OstrelKit/preview/PreviewFaces.h"

namespace nimbalo {

CanvasSlot::CanvasSlot(Features& window, const CanvasSeams& seams, bool showsTimeline, QWidget* parent)
    : QWidget(parent) {
    setObjectName("CanvasSlot");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (seams.preview) {
        // The canvas takes the preview widget as its stage and brings its own
        // timeline stand-in or playback bar.
        CanvasParts parts;
        parts.stage = new PreviewWidget(*seams.preview);
        parts.points = seams.points;
        parts.preview = seams.preview;
        parts.cursors = seams.cursors;
        parts.haptics = seams.haptics;
        parts.reduceMotion = seams.reduceMotion;
        parts.zeroTouch = seams.zeroTouch;
        parts.posing = [&window, preview = seams.preview, posing = PosingSeams{seams.modifiers, seams.haptics, {}},
                        cursors = seams.cursors](QWidget* parent) -> QWidget* {
            return new PosingLayer(window.model, *preview->query, *preview->watch, posing, cursors, parent);
        };
        parts.notePointer = [&window, points = seams.points, cursors = seams.cursors,
                             motion = seams.reduceMotion](QWidget* parent) -> QWidget* {
            return new NotePointer(window, points, cursors, parent, motion);
        };
        canvas_ = new CanvasView(window, parts, showsTimeline, this);
        if (showsTimeline) {
            TimelineServices services;
            services.modifiers = seams.modifiers;
            services.haptics = seams.haptics;
            services.cursors = seams.cursors;
            services.notePins = [&window, motion = seams.reduceMotion](std::function<notes::PinScale()> scale,
                                                                        QWidget* parent) -> QWidget* {
                return new NotePins(window, std::move(scale), motion, parent);
            };
            canvas_->setTimelinePanel(TimelinePanel::make(window, seams.menus, std::move(services)));
        } else {
            // A refusal is said in every mode, not only over the timeline.
            notice_ = new TimelineNoticeView(window.model, canvas_);
            if (QWidget* bar = canvas_->playbackBar()) bar->installEventFilter(this);
        }
        stage_ = canvas_;
    } else {
        stage_ = Placeholders::canvas(this);
    }
    stage_->setMinimumSize(320, 200);
    column->addWidget(stage_, 1);
    if (showsTimeline && !canvas_) {
        timeline_ = Placeholders::timeline(this);
        column->addWidget(timeline_);
    }
    stage_->installEventFilter(this);
}

void CanvasSlot::addOverlay(QWidget* control, Qt::Alignment where) {
    control->setParent(stage_);
    overlays_.push_back({control, where});
    control->installEventFilter(this);
    place();
}

bool CanvasSlot::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    const bool bar = canvas_ && watched == canvas_->playbackBar() &&
                     (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Hide);
    if ((watched == stage_ && type == QEvent::Resize) || type == QEvent::LayoutRequest || type == QEvent::Show || bar)
        place();
    return QWidget::eventFilter(watched, event);
}

void CanvasSlot::place() {
    for (const Overlay& o : overlays_) {
        const QSize size = o.control->sizeHint();
        const int x = (o.where & Qt::AlignHCenter) ? (stage_->width() - size.width()) / 2 : kInset;
        o.control->setGeometry(x, kInset, size.width(), size.height());
        o.control->raise();
    }
    if (notice_) {
        const QWidget* bar = canvas_->playbackBar();
        const int above = bar && !bar->isHidden() ? bar->y() : stage_->height();
        notice_->adjustSize();
        // The view's margins hold the capsule's shadow, so it stands where
        // the timeline's does: 8 points above what is under it.
        notice_->placeAt(QPoint(kInset - 6, above - notice_->height()));
        notice_->raise();
    }
}

}  // namespace nimbalo
