// Edits of one clip or one cut of the video track: transitions, trims,
// slips, rolls, moves, speed, freeze frames and the length of a still.
#include <cmath>

#include "NimbaloApp/editing/WorkerReports.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::EditList;
using ostrel::TrackLane;

namespace {

constexpr double kShortestHold = 0.1;
constexpr double kSameLength = 0.01;

bool isSegment(const EditList& list, int64_t i) { return i >= 0 && size_t(i) < list.segments.size(); }

}  // namespace

std::optional<ostrel::TransitionKind> AppModel::transition(int64_t intoClip) const {
    const auto& list = edits();
    if (!list || intoClip < 1 || !isSegment(*list, intoClip)) return std::nullopt;
    return list->segments[size_t(intoClip)].transition;
}

void AppModel::setTransition(std::optional<ostrel::TransitionKind> kind, int64_t intoClip) {
    // The first clip never has a transition into it.
    if (!edits() || intoClip < 1 || !isSegment(*edits(), intoClip)) {
        beep();
        return;
    }
    checkpoint();
    EditList list = *edits();
    list.segments[size_t(intoClip)].transition = kind;
    setEdits(list);
}

void AppModel::setTransitionAtAllCuts(std::optional<ostrel::TransitionKind> kind) {
    if (!edits() || edits()->segments.size() < 2) {
        beep();
        return;
    }
    checkpoint();
    EditList list = *edits();
    for (size_t i = 1; i < list.segments.size(); ++i) list.segments[i].transition = kind;
    setEdits(list);
}

void AppModel::trimClip(int64_t clip, bool leading, double toEdited) {
    EditList list = workingEdits();
    if (!isSegment(list, clip)) return;
    const int i = int(clip);
    const auto seg = list.segments[size_t(i)];
    const double segStart = list.starts()[size_t(i)];
    if (seg.freeze) {
        if (leading) {
            beep();
            return;
        }
        checkpoint();
        list.setHold(std::fmax(toEdited - segStart, kShortestHold), i);
        apply(list);
        return;
    }
    std::optional<double> start, end;
    if (leading) {
        start = seg.sourceStart + (toEdited - segStart) * seg.speed;
    } else {
        const double editedEnd = segStart + (seg.sourceEnd - seg.sourceStart) / seg.speed;
        end = seg.sourceEnd + seg.speed * (toEdited - editedEnd);
    }
    if (!list.trim(i, start, end, sourceDuration())) {
        beep();
        return;
    }
    checkpoint();
    apply(list);
}

void AppModel::slipClip(int64_t clip, double by) {
    EditList list = workingEdits();
    if (refuseLocked(TrackLane::video)) {
        beep();
        return;
    }
    if (!isSegment(list, clip) || !list.slip(int(clip), by, sourceDuration())) {
        beep();
        return;
    }
    // A slip changes no timing: nothing ripples.
    checkpoint();
    reload(list);
}

std::optional<AppModel::Range> AppModel::slipPreview(int64_t clip, double by) const {
    EditList list = workingEdits();
    if (!isSegment(list, clip) || !list.slip(int(clip), by, sourceDuration())) return std::nullopt;
    const auto& seg = list.segments[size_t(clip)];
    double offset = 0;
    if (const auto& f = footage(); f && !f->clips.empty()) {
        const auto starts = f->starts();
        size_t holder = 0;
        for (size_t k = 0; k < starts.size(); ++k)
            if (starts[k] <= seg.sourceStart + 1e-6) holder = k;
        offset = starts[holder] - f->clips[holder].sourceIn;
    }
    return Range{seg.sourceStart - offset, seg.sourceEnd - offset};
}

bool AppModel::canRoll(int64_t before) const {
    const auto& list = edits();
    if (!list || before < 1 || !isSegment(*list, before)) return false;
    return !list->segments[size_t(before - 1)].freeze && !list->segments[size_t(before)].freeze;
}

void AppModel::rollCut(int64_t before, double toEdited) {
    EditList list = workingEdits();
    if (before < 1 || !isSegment(list, before)) {
        beep();
        return;
    }
    if (refuseLocked(TrackLane::video)) {
        beep();
        return;
    }
    const double cutAt = list.starts()[size_t(before)];
    if (!list.roll(int(before - 1), toEdited - cutAt, sourceDuration())) {
        beep();
        return;
    }
    // Only the cut between two clips moves, so nothing else changes time.
    checkpoint();
    reload(list);
}

void AppModel::moveClip(int64_t clip, int64_t to) {
    EditList list = workingEdits();
    if (!isSegment(list, clip) || to == clip || to == clip + 1 || to < 0 || size_t(to) > list.segments.size()) return;
    checkpoint();
    const ostrel::Uuid id = list.segments[size_t(clip)].id;
    list.move(int(clip), int(to));
    std::optional<int64_t> selected;
    if (edits())
        for (size_t k = 0; k < list.segments.size(); ++k)
            if (list.segments[k].id == id) selected = int64_t(k);
    setSelectedClip(selected);
    apply(list);
}

void AppModel::setClipSpeed(double speed) {
    checkpoint();
    EditList list = workingEdits();
    const auto clip = currentClip(list);
    if (!clip || list.segments[size_t(*clip)].freeze) {
        beep();
        return;
    }
    list.setSpeed(speed, *clip);
    apply(list);
}

AppModel::OptionalNumber AppModel::speedAtPlayhead() const {
    const auto& list = edits();
    if (!list) return 1.0;
    const auto clip = currentClip(*list);
    if (!clip || list->segments[size_t(*clip)].freeze) return std::nullopt;
    return list->segments[size_t(*clip)].speed;
}

void AppModel::freezeAtPlayhead(double seconds) {
    EditList list = workingEdits();
    list.freeze(preview_->time(), seconds);
    apply(list);
}

void AppModel::setStillLength(double seconds) {
    const auto& f = footage();
    if (!preview_->isStill() || !f || f->clips.size() != 1) return;
    if (!std::isfinite(seconds) || !(seconds > 0)) return;
    if (!(std::fabs(seconds - preview_->primaryDuration()) > kSameLength)) return;
    checkpoint();
    const auto url = f->clips.front().url;
    preview_->setStillDuration(seconds);
    setSourceDuration(seconds);
    setFootage(ostrel::Footage::single(url, seconds));
    tasks_.keep(stillLengthTask(url, seconds));
}

ostrel::Task<> AppModel::stillLengthTask(Path url, double seconds) {
    auto start = [&](std::function<void()> answer) {
        preview_->loadCut(ostrel::Footage::single(url, seconds), EditList::identity(seconds), std::move(answer));
    };
    co_await ostrel::answered<void>(tasks_.token(), start);
    // The preview may hold the picture for a length of its own.
    const double shown = preview_->primaryDuration();
    if (shown != sourceDuration()) {
        setSourceDuration(shown);
        setFootage(ostrel::Footage::single(url, shown));
    }
}

}  // namespace nimbalo
