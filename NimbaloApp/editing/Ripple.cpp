// Installing a new cut, and the ripple that keeps everything laid on the
// timeline on the frames it was placed on; the clips of the video track and
// the two whole-clip edits of the Edit menu.
#include <cmath>

#include "NimbaloApp/editing/Slivers.h"
#include "NimbaloApp/editing/WorkerReports.h"
#include "NimbaloApp/model/AppModel.h"
#include "OstrelKit/platform/NumText.h"

namespace nimbalo {

using ostrel::EditList;

namespace {

constexpr double kTitleSpan = 0.3;     // a title or callout squeezed to this keeps its length
constexpr double kCueSpan = 0.15;      // so does a caption cue
constexpr double kShortestCue = 0.1;
constexpr double kShortestWord = 0.04;
constexpr double kEndSlack = 0.001;    // items this close to the old end keep their distance from it
constexpr double kMusicAtStart = 0.01;
constexpr double kNoPoint = 0.02;      // an In or Out point this close to its end is not set

// "%.Ng" followed by a times sign, whatever the locale.
std::string speedLabel(double speed, int precision) { return ostrel::NumText::general(speed, precision) + "\u00d7"; }

}  // namespace

void dropSlivers(EditList& list) {
    constexpr double kShortestClip = 0.1;
    std::vector<ostrel::EditSegment> kept;
    for (const auto& seg : list.segments)
        if (seg.freeze || seg.sourceEnd - seg.sourceStart >= kShortestClip - 1e-9) kept.push_back(seg);
    if (kept.empty() || kept.size() == list.segments.size()) return;
    // The video's entrance stays at its head.
    if (kept.front().id != list.segments.front().id) {
        kept.front().transition = list.segments.front().transition;
        kept.front().transitionDuration = list.segments.front().transitionDuration;
    }
    list.segments = std::move(kept);
}

void AppModel::apply(const EditList& list) {
    checkpoint();
    if (window().effectsFollowClips()) ripple(workingEdits(), list);
    reload(list);
}

void AppModel::ripple(const EditList& from, const EditList& to) {
    if (from == to) return;
    const double inPoint = preview_->trimStart();
    const double oldLength = from.duration();
    const double change = to.duration() - oldLength;

    // Content time runs from the In point.
    auto content = [&](double x) {
        const double e = inPoint + x;
        if (!from.segmentIndex(e)) return x;
        return std::fmax(0.0, from.moved(e, to) - inPoint);
    };
    // Edited time follows its frame directly, so items before the In point
    // stay where they are.
    auto edited = [&](double t) {
        if (t >= oldLength - kEndSlack) return t + change;
        return std::fmax(0.0, from.moved(t, to));
    };

    auto spanned = [&](auto list) {
        for (auto& item : list) {
            const double start = std::fmax(0.0, content(item.start));
            const double end = content(item.start + item.duration);
            item.start = start;
            if (end - start > kTitleSpan) item.duration = end - start;
        }
        return list;
    };
    setTitles(spanned(titles()));
    setCallouts(spanned(callouts()));

    std::vector<ostrel::CameraShot> moved;
    for (const auto& shot : shots()) moved.push_back(shot.rippled(content));
    setShots(moved);

    auto sound = audio();
    for (auto& clip : sound.clips) {
        if (clip.lane == ostrel::AudioLane::music && clip.start <= kMusicAtStart) continue;
        clip.start = std::fmax(0.0, content(clip.start));
    }
    if (sound != audio()) setAudio(sound);

    auto track = captions();
    for (auto& cue : track.cues) {
        const double s = edited(cue.start), e = edited(cue.end);
        if (e - s > kCueSpan) {
            for (auto& word : cue.words) {
                const double ws = std::fmin(e, std::fmax(s, edited(word.start)));
                word.end = std::fmax(ws + kShortestWord, std::fmin(e, std::fmax(s, edited(word.end))));
                word.start = ws;
            }
            cue.start = s;
            cue.end = e;
        } else {
            const double length = cue.end - cue.start;
            cue.retime(s, s + (length < kShortestCue ? kShortestCue : length));
        }
    }
    if (track.cues != captions().cues) setCaptions(track);

    auto rotations = rotationMarkers();
    for (auto& r : rotations) r.at = edited(r.at);
    if (rotations != rotationMarkers()) setRotationMarkers(rotations);

    auto folds = foldMarkers();
    for (auto& f : folds) f.at = edited(f.at);
    if (folds != foldMarkers()) setFoldMarkers(folds);

    auto tracks = extraTracks();
    for (auto& t : tracks) {
        const double start = edited(t.start);
        const double shift = start - t.start;
        t.start = start;
        for (auto& r : t.rotationMarkers) r.at += shift;
    }
    if (tracks != extraTracks()) setExtraTracks(tracks);

    if (const auto end = primaryVisibleEnd()) setPrimaryVisibleEnd(edited(*end));
}

std::vector<AppModel::ClipCell> AppModel::clipSegments() const {
    std::vector<ClipCell> cells;
    const auto& list = edits();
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

bool AppModel::canDeleteClip() const { return edits() && edits()->segments.size() > 1; }

void AppModel::deleteClipAtPlayhead() {
    checkpoint();
    EditList list = workingEdits();
    const auto index = currentClip(list);
    if (!index || list.segments.size() < 2) {
        notify("There's only one clip, so there's nothing to delete. Split it first (\u2318B), then delete a part.");
        return;
    }
    list.deleteSegment(*index);
    apply(list);
}

void AppModel::cutTrimmedRange() {
    const double start = preview_->trimStart();
    const double end = preview_->trimEnd();
    if (start <= kNoPoint && end >= preview_->duration() - kNoPoint) {
        notify("Set an In or Out point first (I / O, or drag the trim handles) to cut a range.");
        return;
    }
    EditList list = workingEdits();
    list.cut(start, end);
    dropSlivers(list);
    checkpoint();
    if (window().effectsFollowClips()) {
        ripple(workingEdits(), list);
        // The In point goes away below, so content time will run from 0:
        // items that follow their frames move by the old In point.
        auto later = [start](auto items) {
            for (auto& item : items) item.start += start;
            return items;
        };
        setTitles(later(titles()));
        setCallouts(later(callouts()));
        setShots(later(shots()));
        auto sound = audio();
        for (auto& clip : sound.clips)
            if (!(clip.lane == ostrel::AudioLane::music && clip.start <= kMusicAtStart)) clip.start += start;
        if (sound != audio()) setAudio(sound);
    }
    tasks_.keep(clearTrimPoints(list));
}

ostrel::Task<> AppModel::clearTrimPoints(EditList list) {
    co_await reloaded(list, tasks_.token());
    preview_->setTrim(0, preview_->duration());
}

ostrel::Task<> AppModel::reloaded(EditList list, ostrel::CancelToken token) {
    auto start = [&](std::function<void()> answer) {
        if (!reload(list, answer)) answer();
    };
    co_await ostrel::answered<void>(token, start);
}

std::optional<int> AppModel::currentClip(const EditList& list) const {
    if (const auto clip = selectedClip(); clip && *clip >= 0 && size_t(*clip) < list.segments.size()) return int(*clip);
    return list.segmentIndex(preview_->time());
}

}  // namespace nimbalo
