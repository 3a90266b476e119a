#include "NimbaloApp/timeline/widgets/TimelineContent.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/timeline/AxisPreview.h"
#include "NimbaloApp/timeline/PanelShade.h"
#include "NimbaloApp/timeline/widgets/AudioTrack.h"
#include "NimbaloApp/timeline/widgets/CardTiles.h"
#include "NimbaloApp/timeline/widgets/CoverTrack.h"
#include "NimbaloApp/timeline/widgets/DeviceTracksView.h"
#include "NimbaloApp/timeline/widgets/EventTrack.h"
#include "NimbaloApp/timeline/widgets/RulerTrimMarks.h"
#include "NimbaloApp/timeline/widgets/SuggestionTrack.h"
#include "NimbaloApp/timeline/widgets/TimelinePlayhead.h"
#include "NimbaloApp/timeline/widgets/TimelineRuler.h"
#include "NimbaloApp/timeline/widgets/VideoTrack.h"

namespace nimbalo {

TimelineContent::TimelineContent(Features& features, AxisPreview& preview, QWidget* parent,
                                 TimelineServices services)
    : QScrollArea(parent), f_(features), preview_(preview), services_(std::move(services)) {
    setFrameShape(QFrame::NoFrame);
    setLineWidth(0);
    setContentsMargins(0, 0, 0, 0);
    setViewportMargins(0, 0, 0, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    surface_ = new QWidget;
    surface_->setObjectName("timelineContent");
    ruler_ = new TimelineRuler(preview_, surface_);
    suggestions_ = new SuggestionTrack(f_, preview_, surface_);
    cover_ = new CoverTrack(f_, preview_, surface_);
    devices_ = new DeviceTracksView(f_, preview_, surface_);
    cards_ = new CardTiles(f_, preview_, surface_);
    shade_ = new TrimShade(preview_, surface_);
    shadeBelow_ = new TrimShade(preview_, surface_);
    marks_ = new RulerTrimMarks(f_.model, preview_, nullptr, surface_);
    playhead_ = new TimelinePlayhead(preview_, f_.hover, surface_);
    setWidget(surface_);
    // The pins' strip stands only while the window has notes.
    watches_.on(f_.notes.bindableNotes(), [this] { placePins(); });
    placePins();
}

void TimelineContent::placePins() {
    const bool wanted = services_.notePins && !f_.notes.notes().empty();
    if (!wanted) {
        if (pins_) {
            pins_->hide();
            pins_->deleteLater();
            pins_ = nullptr;
        }
        return;
    }
    if (!pins_) {
        pins_ = services_.notePins([this] { return notes::PinScale{scale_.duration, scale_.width}; }, surface_);
        pins_->show();
    }
    pins_->move(int(TimelineScale::kMargin + scale_.surfaceX(0)), int(PanelHeight::kTopInset));
    pins_->raise();
    playhead_->raise();
    playhead_->grip()->raise();
}

void TimelineContent::lay(const std::vector<PanelRow>& rows, const PanelRowCounts& counts,
                          const TimelineScale& scale, double zoom) {
    scale_ = scale;
    const bool scrolls = panelzoom::scrolls(zoom);
    setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    horizontalScrollBar()->setEnabled(scrolls);
    const int left = int(TimelineScale::kMargin);
    const int top = int(PanelHeight::kTopInset);
    const int w = int(std::ceil(scale.surfaceWidth()));
    const double h = panelContentHeight(rows);
    surface_->resize(w + 2 * left, int(h) + top);
    cover_->setVisible(counts.cover);
    devices_->setVisible(counts.deviceRows > 0);
    suggestions_->setVisible(counts.suggestionRow);
    for (const auto& r : rows) {
        switch (r.kind) {
        case PanelRowKind::ruler:
            ruler_->setScale(scale);
            ruler_->move(left, top);
            break;
        case PanelRowKind::event:
            if (r.index == 0)
                EventTrack::place(surface_, f_, preview_, scale, QPoint(left + int(scale.surfaceX(0)), top + int(r.y)),
                                  EventTrackServices{services_.modifiers, services_.haptics, services_.cursors,
                                                     services_.styles});
            break;
        case PanelRowKind::audio:
            if (r.index == 0)
                AudioTrack::place(surface_, f_, preview_, scale, rows, QPoint(left + int(scale.surfaceX(0)), top),
                                  AudioPorts{services_.cursors, services_.modifiers,
                                             [p = &preview_] { return p->query().hasRecordingAudio(); }});
            break;
        case PanelRowKind::suggestion:
            suggestions_->setScale(scale);
            suggestions_->move(left, top + int(r.y));
            break;
        case PanelRowKind::video:
            VideoTrack::place(surface_, f_, preview_, scale, rows, QPoint(left + int(scale.surfaceX(0)), top), cards_,
                              services_.modifiers, services_.cursors, services_.haptics);
            cards_->setScale(scale, r.height);
            cards_->move(left, top + int(r.y));
            break;
        case PanelRowKind::taps: break;  // the video row's own strip
        case PanelRowKind::cover:
            cover_->setScale(scale);
            cover_->move(left, top + int(r.y));
            break;
        case PanelRowKind::device:
            if (r.index == 0) {
                devices_->setScale(scale);
                devices_->move(left, top + int(r.y));
            }
            break;
        }
    }
    // The video row darkens its own band, so the shade stops above it and
    // starts again under it: one darkening wherever it falls.
    const PanelShadeBands bands = panelShadeBands(rows, h);
    shade_->setScale(scale, bands.aboveHeight);
    shade_->move(left, top);
    shadeBelow_->setScale(scale, bands.belowHeight);
    shadeBelow_->move(left, top + int(bands.belowTop));
    marks_->setScale(scale);
    marks_->move(left, top);
    playhead_->setScale(scale, h);
    playhead_->move(left, top);
    cards_->raise();
    shade_->raise();
    shadeBelow_->raise();
    marks_->raise();
    if (pins_) {
        // The strip reads the new scale.
        QEvent relay(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(pins_, &relay);
    }
    placePins();
    playhead_->raise();
    playhead_->grip()->raise();
    VideoTrack::raiseOverlaysIn(surface_);
}

void TimelineContent::centrePlayhead() {
    const double x = panelzoom::centred(scale_.surfaceX(preview_.time()), surface_->width(), viewport()->width());
    horizontalScrollBar()->setValue(int(std::lround(x)));
}

}  // namespace nimbalo
