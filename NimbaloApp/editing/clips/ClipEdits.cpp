// Edits of one clip or one cut of the video track: transitions, trims,
// slips, rolls, moves, speed, freeze frames, the length of a still and
// Split; the clips of the video track and the two whole-clip edits of the
// Edit menu.
#include "NimbaloApp/editing/clips/ClipEdits.h"

#include <cmath>

#include "NimbaloApp/editing/Slivers.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/media/StillClip.h"
#include "OstrelKit/platform/NumText.h"
#include "base/Time.h"

namespace nimbalo {

using ostrel::EditList;

namespace {

constexpr double kShortestHold = 0.1;
constexpr double kSameLength = 0.01;
constexpr double kMusicNearStart = 0.01;  // music this close to the start stays there
constexpr double kNoTrimPoint = 0.02;     // an In or Out point this close to its end is not set

bool isSegment(const EditList& list, int64_t i) { return i >= 0 && size_t(i) < list.segments.size(); }

EditStatus clipRefusal(std::string message) { return refuseEdit(EditRefusal::Kind::badValue, std::move(message)); }

// "%.Ng" followed by a times sign, whatever the locale.
std::string speedLabel(double speed, int precision) { return ostrel::NumText::general(speed, precision) + "\u00d7"; }

}  // namespace

ClipEdits::ClipEdits(AppModel& model, Scans& scans, PausesAndBeats& timing)
    : model_(model), scans_(scans), timing_(timing) {}

std::optional<ostrel::TransitionKind> ClipEdits::transition(int64_t intoClip) const {
    const auto& list = model_.edits();
    if (!list || intoClip < 1 || !isSegment(*list, intoClip)) return std::nullopt;
    return list->segments[size_t(intoClip)].transition;
}

EditStatus ClipEdits::setTransition(std::optional<ostrel::TransitionKind> kind, int64_t intoClip) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    // The first clip never has a transition into it.
    if (!model_.edits() || intoClip < 1 || !isSegment(*model_.edits(), intoClip))
        return clipRefusal("The first clip has no cut before it, so it can't have a transition.");
    model_.checkpoint();
    EditList list = *model_.edits();
    list.segments[size_t(intoClip)].transition = kind;
    model_.setEdits(list);
    // The same clips: the preview draws the new transition without reloading them.
    model_.push().setEdits(model_.edits());
    return ostrel::Ok{};
}

EditStatus ClipEdits::setTransitionAtAllCuts(std::optional<ostrel::TransitionKind> kind) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    if (!model_.edits() || model_.edits()->segments.size() < 2)
        return clipRefusal("There are no cuts to put transitions on: split the video at the playhead first.");
    model_.checkpoint();
    EditList list = *model_.edits();
    for (size_t i = 1; i < list.segments.size(); ++i) list.segments[i].transition = kind;
    model_.setEdits(list);
    model_.push().setEdits(model_.edits());
    return ostrel::Ok{};
}

EditStatus ClipEdits::setEnds(EndMove entrance, EndMove exit) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    if (entrance) model_.setEntrance(*entrance);
    // The entrance's checkpoint already opened the step: one more would count twice.
    if (exit) model_.setExit(*exit, !entrance);
    return ostrel::Ok{};
}

EditStatus ClipEdits::trimClip(int64_t clip, bool leading, double toEdited) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    EditList list = model_.workingEdits();
    if (!isSegment(list, clip)) return ostrel::Ok{};
    const int i = int(clip);
    const auto seg = list.segments[size_t(i)];
    const double segStart = list.starts()[size_t(i)];
    if (seg.freeze) {
        if (leading) return clipRefusal("A freeze frame has no start to trim: drag its end to change how long it holds.");
        list.setHold(std::fmax(toEdited - segStart, kShortestHold), i);
        return install(list);
    }
    std::optional<double> start, end;
    if (leading) {
        start = seg.sourceStart + (toEdited - segStart) * seg.speed;
    } else {
        const double editedEnd = segStart + (seg.sourceEnd - seg.sourceStart) / seg.speed;
        end = seg.sourceEnd + seg.speed * (toEdited - editedEnd);
    }
    if (!list.trim(i, start, end, model_.sourceDuration()))
        return clipRefusal("The clip can't be trimmed any further that way: it meets the recording's end or the next clip.");
    return install(list);
}

std::optional<ClipEdits::Range> ClipEdits::slipPreview(int64_t clip, double by) const {
    EditList list = model_.workingEdits();
    if (!isSegment(list, clip) || !list.slip(int(clip), by, model_.sourceDuration())) return std::nullopt;
    const auto& seg = list.segments[size_t(clip)];
    double offset = 0;
    if (const auto& f = model_.footage(); f && !f->clips.empty()) {
        const auto starts = f->starts();
        size_t holder = 0;
        for (size_t k = 0; k < starts.size(); ++k)
            if (starts[k] <= seg.sourceStart + 1e-6) holder = k;
        offset = starts[holder] - f->clips[holder].sourceIn;
    }
    return Range{seg.sourceStart - offset, seg.sourceEnd - offset};
}

bool ClipEdits::canRoll(int64_t before) const {
    const auto& list = model_.edits();
    if (!list || before < 1 || !isSegment(*list, before)) return false;
    return !list->segments[size_t(before - 1)].freeze && !list->segments[size_t(before)].freeze;
}

EditStatus ClipEdits::rollCut(int64_t before, double toEdited) {
    const EditList list = model_.workingEdits();
    const double cutAt = isSegment(list, before) ? list.starts()[size_t(before)] : 0;
    return roll(before, toEdited - cutAt);
}

EditStatus ClipEdits::moveClip(int64_t clip, int64_t to) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    EditList list = model_.workingEdits();
    if (!isSegment(list, clip) || to == clip || to == clip + 1 || to < 0 || size_t(to) > list.segments.size())
        return ostrel::Ok{};
    const ostrel::Uuid id = list.segments[size_t(clip)].id;
    list.move(int(clip), int(to));
    // The selection (the window's, in no step) follows the moved clip.
    std::optional<int64_t> selected;
    if (model_.edits())
        for (size_t k = 0; k < list.segments.size(); ++k)
            if (list.segments[k].id == id) selected = int64_t(k);
    model_.setSelectedClip(selected);
    return install(list);
}

EditStatus ClipEdits::setClipSpeed(double rate) {
    const auto clip = model_.currentClip(model_.workingEdits());
    return speed(clip.value_or(-1), rate);
}

EditStatus ClipEdits::setSpeed(EditList& cut, int64_t clip, double rate) {
    if (!isSegment(cut, clip)) return refuseEdit(EditRefusal::Kind::notFound, "No clip has that number.");
    if (cut.segments[size_t(clip)].freeze) return refuseEdit(EditRefusal::Kind::badValue, "A held frame has no speed.");
    cut.setSpeed(rate, int(clip));
    return ostrel::Ok{};
}

ClipEdits::OptionalNumber ClipEdits::speedAtPlayhead() const {
    const auto& list = model_.edits();
    if (!list) return 1.0;
    const auto clip = model_.currentClip(*list);
    if (!clip || list->segments[size_t(*clip)].freeze) return std::nullopt;
    return list->segments[size_t(*clip)].speed;
}

EditStatus ClipEdits::freezeAtPlayhead(double seconds) {
    return freeze(model_.query().time() - model_.query().trimStart(), seconds);
}

std::optional<std::string> ClipEdits::stillLengthRefusal(double seconds) {
    if (seconds >= ostrel::StillClip::minHold && seconds <= ostrel::StillClip::maxHold) return std::nullopt;
    const std::string given = std::isfinite(seconds) ? ostrel::NumText::shortest(seconds) + " s" : "that";
    return "A screenshot plays for " + ostrel::NumText::shortest(ostrel::StillClip::minHold) + " to " +
           ostrel::NumText::general(ostrel::StillClip::maxHold) + " seconds, not " + given + ".";
}

EditStatus ClipEdits::setStillLength(double seconds) {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    const auto& f = model_.footage();
    if (!model_.query().isStill() || !f || f->clips.size() != 1) return ostrel::Ok{};
    if (const auto refusal = stillLengthRefusal(seconds)) return clipRefusal(*refusal);
    if (!(std::fabs(seconds - model_.query().primaryDuration()) > kSameLength)) return ostrel::Ok{};
    model_.checkpoint();
    const auto url = f->clips.front().url;
    model_.push().setStillDuration(seconds);
    model_.setSourceDuration(seconds);
    model_.setFootage(ostrel::Footage::single(url, seconds));
    model_.tasks().keep(stillLengthTask(url, seconds));
    return ostrel::Ok{};
}

ostrel::Task<> ClipEdits::stillLengthTask(Path url, double seconds) {
    co_await model_.push().loadCut(ostrel::Footage::single(url, seconds), EditList::identity(seconds),
                                      model_.tasks().token());
    // The preview may hold the picture for a length of its own.
    const double shown = model_.query().primaryDuration();
    if (shown != model_.sourceDuration()) {
        model_.setSourceDuration(shown);
        model_.setFootage(ostrel::Footage::single(url, shown));
    }
}

EditStatus ClipEdits::splitAtPlayhead() {
    if (model_.canEdit()) {
        auto split = this->split(model_.query().time() - model_.query().trimStart());
        if (!split && split.error().kind == EditRefusal::Kind::badValue)
            return clipRefusal("Move the playhead inside a clip to split it (not on a cut or an end).");
        return split;
    }
    if (model_.query().isStill())
        return refuseEdit(EditRefusal::Kind::noTimeline,
                          "A screenshot has nothing to split. Split works on recordings and on audio clips.");
    return refuseEdit(EditRefusal::Kind::noTimeline, "Open a recording to split it.");
}

std::vector<ClipEdits::ClipCell> ClipEdits::clipSegments() const {
    std::vector<ClipCell> cells;
    const auto& list = model_.edits();
    if (!list) return cells;
    const auto starts = list->starts();
    for (size_t i = 0; i < list->segments.size(); ++i) {
        const auto& seg = list->segments[i];
        ClipCell cell{seg.id, starts[i], seg.duration(), std::nullopt};
        if (seg.freeze)
            cell.label = "Freeze";
        else if (seg.speed < 1)
            cell.label = speedLabel(seg.speed, 2);
        else if (seg.speed > 1)
            cell.label = speedLabel(seg.speed, 6);
        cells.push_back(std::move(cell));
    }
    return cells;
}

bool ClipEdits::canDeleteClip() const { return model_.edits() && model_.edits()->segments.size() > 1; }

EditStatus ClipEdits::deleteClipAtPlayhead() {
    const auto index = model_.currentClip(model_.workingEdits());
    return deleteClip(index.value_or(-1));
}

EditStatus ClipEdits::cutTrimmedRange() {
    if (auto open = laneOpen(model_, ostrel::TrackLane::video); !open) return open;
    const auto& preview = model_.query();
    const double start = preview.trimStart();
    const double end = preview.trimEnd();
    if (start <= kNoTrimPoint && end >= preview.duration() - kNoTrimPoint)
        return clipRefusal("Set an In or Out point first (I / O, or drag the trim handles) to cut a range.");
    EditList list = model_.workingEdits();
    list.cut(start, end);
    dropSlivers(list);
    // A video shorter than the shortest clip is one the preview cannot hold.
    if (list.duration() < kShortestHold - base::kTimeTolerance)
        return clipRefusal("Cutting that range would leave less than 0.1 s of video. Move the In or Out point.");
    model_.checkpoint();
    if (model_.window().effectsFollowClips()) {
        model_.ripple(model_.workingEdits(), list);
        // The In point goes away below, so content time will run from 0:
        // items that follow their frames move by the old In point.
        auto later = [start](auto items) {
            for (auto& item : items) item.start += start;
            return items;
        };
        model_.setTitles(later(model_.titles()));
        model_.setCallouts(later(model_.callouts()));
        model_.setShots(later(model_.shots()));
        auto sound = model_.audio();
        for (auto& clip : sound.clips)
            if (!(clip.lane == ostrel::AudioLane::music && clip.start <= kMusicNearStart)) clip.start += start;
        if (sound != model_.audio()) model_.setAudio(sound);
    }
    model_.tasks().keep(model_.clearTrimPoints(list));
    return ostrel::Ok{};
}

}  // namespace nimbalo
