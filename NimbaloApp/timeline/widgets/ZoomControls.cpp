#include "NimbaloApp/timeline/widgets/ZoomControls.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/commands/Commands.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/widgets/LaneLabelGlyphs.h"
#include "NimbaloApp/timeline/widgets/ModeToggle.h"
#include "NimbaloApp/timeline/widgets/SuggestionChip.h"
#include "NimbaloApp/timeline/widgets/ZoomSlider.h"

namespace nimbalo {

namespace {

CommandButton* zoomButton(Features& window, CommandId id, const char* name, QWidget* parent) {
    auto* b = new CommandButton(window, id, parent);
    b->setAutoRaise(true);
    b->setFixedSize(24, 24);
    b->setIcon(symbolIcon(b->symbol()));
    b->setIconSize(QSize(13, 13));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAccessibleName(name);
    b->setStyleSheet("QToolButton { border: none; padding: 0; }");
    return b;
}

}  // namespace

ZoomControls::ZoomControls(Features& features, AxisPreview& preview, int compact, QWidget* parent)
    : QWidget(parent), f_(features) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* chip = new SuggestionChip(f_, preview, compact > 0, this);
    row->addWidget(chip);
    if (compact == 0) row->addSpacing(6);
    auto& w = f_.model.window();
    snapping_ = new ModeToggle("arrow.right.and.line.vertical.and.arrow.left", "Snapping",
                               Commands::withKey(CommandId::toggleSnapping,
                                                 "Snapping: drags snap to the playhead, cuts, taps and beats ({key})"),
                               [this] { Commands::runIfAllowed(f_, CommandId::toggleSnapping); }, this);
    effects_ = new ModeToggle("link", "Effects Follow Clips",
                              "Effects follow clips: titles, moves, captions and sounds keep to their footage when "
                              "clips are cut, moved or sped up",
                              // The window's setter stores the default; no notice.
                              [&w] { w.setEffectsFollowClips(!w.effectsFollowClips()); }, this);
    out_ = zoomButton(f_, CommandId::zoomOutTimeline, "Zoom timeline out", this);
    in_ = zoomButton(f_, CommandId::zoomInTimeline, "Zoom timeline in", this);
    row->addWidget(snapping_);
    row->addWidget(effects_);
    // Their menu rows and keys stay where a narrow header has no room for them.
    snapping_->setVisible(compact < 3);
    effects_->setVisible(compact < 3);
    row->addWidget(out_);
    if (compact <= 1) {
        slider_ = new ZoomSlider(Binding<double>::observed(w.bindableTimelineZoom(),
                                                           [&w](double v) { w.setTimelineZoom(v); }),
                                 this);
        row->addWidget(slider_);
    }
    row->addWidget(in_);
    if (compact == 0) {
        fit_ = new CommandButton(f_, CommandId::fitTimeline, this);
        fit_->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QFont small = fit_->font();
        small.setPixelSize(11);
        fit_->setFont(small);
        fit_->setAutoRaise(true);
        fit_->setStyleSheet("QToolButton { border: 1px solid rgba(127,127,127,90); border-radius: 4px; padding: 1px 6px; }"
                            "QToolButton:disabled { color: rgba(127,127,127,140); }");
        row->addWidget(fit_);
    }
    refresh();
}

void ZoomControls::refresh() {
    const auto& w = f_.model.window();
    snapping_->setOn(w.snapping());
    effects_->setOn(w.effectsFollowClips());
    for (CommandButton* b : {out_, in_, fit_})
        if (b) b->refresh();
    if (slider_) slider_->refresh();
}

}  // namespace nimbalo
