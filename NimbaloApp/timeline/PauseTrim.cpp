#include "NimbaloApp/timeline/PauseTrim.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "NimbaloApp/editing/timing/PausesAndBeats.h"
#include "NimbaloApp/model/Defaults.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo::pausetrim {

namespace {

std::string pauseCountText(int64_t n) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%" PRId64, n);
    return buffer;
}

}  // namespace

std::string foundText(int64_t count) {
    return "Found " + pauseCountText(count) + " pause" + (count == 1 ? "" : "s") +
           " where the screen sits still. They're highlighted in the timeline.";
}

std::string trimTitle(int64_t count) { return "Trim " + pauseCountText(count) + " Pause" + (count == 1 ? "" : "s"); }

std::string lengthLine(double before, double after) {
    return ostrel::NumText::formatTime(before) + " → " + ostrel::NumText::formatTime(after) + "  ·  " +
           ostrel::NumText::fixed(before - after, 1) + " s shorter";
}

std::vector<KeepChoice> keepChoices() { return {{0.3, "0.3 s"}, {0.6, "0.6 s"}, {1.0, "1 s"}}; }

PopoverText popover(const PausesAndBeats& timing, double duration, double keep) {
    PopoverText out;
    if (timing.findingPauses() || !timing.pauses()) return out;
    const auto cuts = timing.pauseCuts(keep);
    if (cuts.empty()) {
        out.stage = Stage::nothing;
        return out;
    }
    out.stage = Stage::found;
    out.count = int64_t(cuts.size());
    out.found = foundText(out.count);
    out.length = lengthLine(duration, timing.durationAfterTrimmingPauses(keep));
    out.trim = trimTitle(out.count);
    return out;
}

std::vector<Mark> marks(const PausesAndBeats& timing, const std::function<double(double)>& x) {
    std::vector<Mark> out;
    const auto keep = timing.pausePreviewKeep();
    if (!keep) return out;
    for (const auto& [from, to] : timing.pauseHighlights(*keep)) {
        const double left = x(from);
        out.push_back({left, std::max(x(to) - left, 2.0)});
    }
    return out;
}

Button::Button(PausesAndBeats& timing, Defaults* defaults) : timing_(timing), defaults_(defaults) {}

double Button::keep() const {
    if (!defaults_) return keep_;
    const auto stored = defaults_->object(kKeepKey);
    bool ok = false;
    const double value = stored ? stored->toDouble(&ok) : 0;
    return ok && value > 0 ? value : kDefaultKeep;
}

void Button::open() {
    if (!showing_) {
        showing_ = true;
        timing_.setPausePreviewKeep(keep());
    }
    if (!timing_.pauses()) timing_.findPauses();
}

void Button::close() {
    if (!showing_) return;
    showing_ = false;
    timing_.setPausePreviewKeep(std::nullopt);
}

void Button::setKeep(double keep) {
    keep_ = keep;
    if (defaults_) defaults_->set(kKeepKey, keep);
    if (showing_) timing_.setPausePreviewKeep(keep);
}

void Button::trim() {
    timing_.trimPauses(keep());
    close();
}

}  // namespace nimbalo::pausetrim
