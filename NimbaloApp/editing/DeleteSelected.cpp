// Deleting what the timeline selects: one item, one keyframe of a custom
// move, or many items of any kinds as one undo step.
#include <algorithm>
#include <cmath>

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

using K = Selection::Kind;

namespace {

template <class List>
void eraseId(List& list, const ostrel::Uuid& id) {
    std::erase_if(list, [&](const auto& x) { return x.id == id; });
}

}  // namespace

// Removes one selected item; taps are only noted in `taps` so that they go in one removal.
void AppModel::deleteOf(const Selection& item, std::vector<int64_t>& taps) {
    switch (item.kind) {
        case K::title: {
            auto l = titles();
            eraseId(l, item.id);
            setTitles(l);
            break;
        }
        case K::shot: {
            auto l = shots();
            eraseId(l, item.id);
            setShots(l);
            break;
        }
        case K::censor: {
            auto l = censors();
            eraseId(l, item.id);
            setCensors(l);
            pushCensors();
            break;
        }
        case K::tap: {
            const auto& tracks = touches().tracks;
            for (size_t i = 0; i < tracks.size(); ++i) {
                const double begin = ostrel::beginTime(tracks[i]);
                const auto at = edits() ? edits()->editedTime(begin) : std::optional<double>(begin);
                if (at && std::abs(*at - item.time) < 0.02) {
                    taps.push_back(int64_t(i));
                    break;
                }
            }
            break;
        }
        case K::audio: {
            auto a = audio();
            eraseId(a.clips, item.id);
            setAudio(a);
            break;
        }
        case K::deviceTrack: {
            auto l = extraTracks();
            eraseId(l, item.id);
            setExtraTracks(l);
            auto s = shots();
            std::erase_if(s, [&](const ostrel::CameraShot& shot) { return shot.moves(item.id); });
            setShots(s);
            break;
        }
        case K::rotation: {
            auto l = rotationMarkers();
            eraseId(l, item.id);
            setRotationMarkers(l);
            break;
        }
        case K::fold: {
            auto l = foldMarkers();
            eraseId(l, item.id);
            setFoldMarkers(l);
            break;
        }
        case K::caption: {
            auto c = captions();
            eraseId(c.cues, item.id);
            setCaptions(c);
            break;
        }
        case K::card: {
            auto c = cards();
            (item.card == ostrel::CardKind::intro ? c.intro : c.outro) = false;
            setCards(c);
            break;
        }
        case K::callout: {
            auto l = callouts();
            eraseId(l, item.id);
            setCallouts(l);
            break;
        }
        case K::music: {
            auto a = audio();
            a.music.reset();
            setAudio(a);
            break;
        }
        case K::cover:
            setOuterVideo(std::nullopt);
            setOuterVideoOffset(0);
            break;
    }
}

// Stands in for the selection's own single-item deletion until the canvas
// brings it: the item goes as its own undo step, by the same rules as many.
void AppModel::deleteSelection() {
    const auto item = selection();
    if (!item) return;
    checkpoint();
    std::vector<int64_t> taps;
    deleteOf(*item, taps);
    if (!taps.empty()) removeTaps(taps, false);
    setSelection({});
}

void AppModel::deleteAllSelected() {
    const auto all = allSelected();
    if (all.size() == 1) {
        const auto key = window().selectedKeyframe();
        const auto& item = all.front();
        if (item.kind == K::shot && key) {
            auto list = shots();
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.id == item.id; });
            if (it != list.end() && it->kind == ostrel::CameraMoveKind::keyframes) {
                if (it->keys.size() < 3) {
                    notify("A move needs at least 2 keyframes. Deselect the keyframe or right-click the bar to "
                           "delete the move.");
                    return;
                }
                checkpoint();
                it->removeKey(*key);
                setShots(list);
                window().setSelectedKeyframe(std::nullopt);
                return;
            }
        }
        deleteSelection();
        return;
    }
    if (all.empty()) {
        deleteSelection();
        return;
    }
    checkpoint();
    std::vector<int64_t> taps;
    bool devices = false;
    for (const auto& item : all) {
        deleteOf(item, taps);
        devices = devices || item.kind == K::deviceTrack;
    }
    if (!taps.empty()) removeTaps(taps, false);
    if (devices) {
        const auto& tracks = extraTracks();
        if (std::all_of(tracks.begin(), tracks.end(), [](const auto& t) { return t.isFaceCam(); })) {
            setPrimaryPlacement(ostrel::PrimaryPlacement{});
            setPrimaryVisibleEnd(std::nullopt);
            setActiveLayout(std::nullopt);
        }
        updateSummary();
    }
    setSelection({});
}

}  // namespace nimbalo
