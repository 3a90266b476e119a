#include "NimbaloApp/timeline/VideoDrags.h"

#include <cmath>

#include "NimbaloApp/editing/Features.h"
#include "NimbaloApp/editing/Haptics.h"
#include "NimbaloApp/editing/EditRefusal.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Modifiers.h"
#include "NimbaloApp/timeline/AxisPreview.h"

namespace nimbalo {

VideoDrags::VideoDrags(Features& features, AxisPreview& preview, const Modifiers* modifiers)
    : f_(features), preview_(preview), modifiers_(modifiers) {}

bool VideoDrags::optionHeld() const { return modifiers_ && modifiers_->option(); }

double VideoDrags::onBeat(double t) const {
    return videorow::onBeat(scale_, t, f_.timing.musicBeats(), preview_.times().trimStart,
                            f_.model.settingsStore());
}

double VideoDrags::edgeTime(double x) const { return onBeat(std::fmax(videorow::timeAt(scale_, x), 0)); }

double VideoDrags::edgeTimeNoted(double x) {
    const double r = std::fmax(videorow::timeAt(scale_, x), 0);
    const double t = onBeat(r);
    const bool caught = std::fabs(r - t) > 0.000001;
    if (caught && !onBeat_ && haptics_) haptics_->alignmentTick();
    onBeat_ = caught;
    return t;
}

void VideoDrags::trimChanged(bool start, double x) {
    // The state before the trim stands as its own undo step.
    if (!trimming_) f_.model.checkpoint();
    trimming_ = start;
    preview_.pause();
    const double t = videorow::timeAt(scale_, x);
    const auto [s, e] = start ? preview_.setTrim(t, std::nullopt) : preview_.setTrim(std::nullopt, t);
    preview_.seek(start ? s : e);
}

void VideoDrags::edgeChanged(int index, bool leading, double x) {
    preview_.pause();
    const double t = edgeTimeNoted(x);
    const int cut = leading ? index : index + 1;
    if (!roll_ && (edge_ || !optionHeld() || !f_.clips.canRoll(cut))) {
        edge_ = EdgeDrag{index, leading, t};
        preview_.seek(t);
        return;
    }
    roll_ = RollDrag{cut, t};
    preview_.seek(t);
}

void VideoDrags::edgeEnded(int index, bool leading, double x) {
    const double t = edgeTime(x);
    onBeat_ = false;
    if (!roll_) {
        edge_.reset();
        refused(f_.model, f_.clips.trimClip(index, leading, t));
        return;
    }
    const int cut = roll_->cut;
    roll_.reset();
    refused(f_.model, f_.clips.rollCut(cut, t));
}

void VideoDrags::clipChanged(int index, double x, double dx, const videorow::Segs& segs) {
    preview_.pause();
    if (slip_) {
        slip_ = SlipDrag{index, dx};
        return;
    }
    const bool frozen = index >= 0 && size_t(index) < segs.size() && segs[size_t(index)].label == "Freeze";
    if (!move_ && (optionHeld() || f_.model.window().timelineTool() == TimelineTool::slip) && !frozen) {
        slip_ = SlipDrag{index, dx};
        return;
    }
    move_ = MoveDrag{index, x};
}

void VideoDrags::clipEnded(int index, double x, const videorow::Segs& segs) {
    if (!slip_) {
        const int slot = videorow::dropSlot(scale_, x, segs);
        move_.reset();
        refused(f_.model, f_.clips.moveClip(index, slot));
        return;
    }
    const double dx = slip_->dx;
    slip_.reset();
    refused(f_.model, f_.clips.slip(index, slipSeconds(index, dx)));
}

double VideoDrags::slipSeconds(int index, double dx) const {
    double speed = 1;
    if (const auto& list = f_.model.edits(); list && index >= 0 && size_t(index) < list->segments.size())
        speed = list->segments[size_t(index)].speed;
    return videorow::slipSeconds(scale_, dx, speed);
}

}  // namespace nimbalo
