// Installing a new cut, and the ripple that keeps everything laid on the
// timeline on the frames it was placed on. Every feature that changes the
// cut goes through these.
#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using ostrel::EditList;

namespace {

constexpr double kTitleSpan = 0.3;     // a title or callout squeezed to this keeps its length
constexpr double kCueSpan = 0.15;      // so does a caption cue
constexpr double kShortestCue = 0.1;
constexpr double kShortestWord = 0.04;
constexpr double kEndSlack = 0.001;    // items this close to the old end keep their distance from it
constexpr double kMusicAtStart = 0.01;

}  // namespace

void AppModel::apply(const EditList& list) {
    checkpoint();
    if (window().effectsFollowClips()) ripple(workingEdits(), list);
    reload(list);
}

void AppModel::ripple(const EditList& from, const EditList& to) {
    if (from == to) return;
    const double inPoint = faces_.query->trimStart();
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

ostrel::Task<> AppModel::clearTrimPoints(EditList list) {
    co_await reloaded(list, tasks_.token());
    faces_.push->setTrim(0, faces_.query->duration());
}

ostrel::Task<> AppModel::reloaded(EditList list, ostrel::CancelToken token) {
    return ostrel::keptBy(tasks_, reloadTask(std::move(list)), std::move(token));
}

ostrel::Task<> AppModel::reloadTask(EditList list) {
    const bool hasFootage = footage().has_value();
    co_await reloadCut(std::move(list));
    if (!hasFootage) co_return;
    faces_.push->setTouches(editedTouches());
    faces_.push->setCensors(ostrel::censorRegions(censors(), edits()));
    updateSummary();
}

std::optional<int> AppModel::currentClip(const EditList& list) const {
    if (const auto clip = selectedClip(); clip && *clip >= 0 && size_t(*clip) < list.segments.size()) return int(*clip);
    return list.segmentIndex(faces_.query->time());
}

bool AppModel::reload(const ostrel::EditList& list) {
    const bool hasFootage = footage().has_value();
    tasks_.keep(reloadTask(list));
    return hasFootage;
}

ostrel::Task<> AppModel::applyEdits(EditList list, ostrel::CancelToken token) {
    checkpoint();
    if (window().effectsFollowClips()) ripple(workingEdits(), list);
    co_await reloaded(std::move(list), std::move(token));
}

void AppModel::pushCensors() { faces_.push->setCensors(ostrel::censorRegions(censors(), edits())); }

double AppModel::outputLength() const { return std::max(0.1, faces_.query->trimEnd() - faces_.query->trimStart()); }

}  // namespace nimbalo
