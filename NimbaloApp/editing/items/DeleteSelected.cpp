// Deleting what the timeline selects: one item, one keyframe of a custom
// move, or many items of any kinds as one undo step.
#include "NimbaloApp/editing/items/ItemEdits.h"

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

// A lock may leave an item selected (a callout, a tap, the music, a device
// selected beside others), so Delete checks each item itself.
bool lockedItem(const AppModel& model, const Selection& item) {
    if (item.kind == K::deviceTrack) return model.isLocked(item.id);
    const auto lane = model.lane(item);
    return lane && model.lockedLanes().contains(*lane);
}

void tellItemLocked(AppModel& model, const Selection& item) {
    if (item.kind == K::deviceTrack)
        model.notify("That device is locked. Unlock it beside its name on the timeline to change it.");
    else if (const auto lane = model.lane(item))
        model.refuseLocked(*lane);
}

}  // namespace

// Removes one selected item; taps are only noted in `taps` so that they go in one removal.
void ItemEdits::deleteOf(const Selection& item, std::vector<int64_t>& taps) {
    switch (item.kind) {
        case K::title: {
            auto l = model_.titles();
            eraseId(l, item.id);
            model_.setTitles(l);
            break;
        }
        case K::shot: {
            auto l = model_.shots();
            eraseId(l, item.id);
            model_.setShots(l);
            break;
        }
        case K::censor: {
            auto l = model_.censors();
            eraseId(l, item.id);
            model_.setCensors(l);
            model_.pushCensors();
            break;
        }
        case K::tap: {
            const auto& tracks = model_.touches().tracks;
            for (size_t i = 0; i < tracks.size(); ++i) {
                const double begin = ostrel::beginTime(tracks[i]);
                const auto at = model_.edits() ? model_.edits()->editedTime(begin) : std::optional<double>(begin);
                if (at && std::abs(*at - item.time) < 0.02) {
                    taps.push_back(int64_t(i));
                    break;
                }
            }
            break;
        }
        case K::audio: {
            auto a = model_.audio();
            eraseId(a.clips, item.id);
            model_.setAudio(a);
            break;
        }
        case K::deviceTrack: {
            auto l = model_.extraTracks();
            eraseId(l, item.id);
            model_.setExtraTracks(l);
            auto s = model_.shots();
            std::erase_if(s, [&](const ostrel::CameraShot& shot) { return shot.moves(item.id); });
            model_.setShots(s);
            break;
        }
        case K::rotation: {
            auto l = model_.rotationMarkers();
            eraseId(l, item.id);
            model_.setRotationMarkers(l);
            break;
        }
        case K::fold: {
            auto l = model_.foldMarkers();
            eraseId(l, item.id);
            model_.setFoldMarkers(l);
            break;
        }
        case K::caption: {
            auto c = model_.captions();
            eraseId(c.cues, item.id);
            model_.setCaptions(c);
            break;
        }
        case K::card: {
            auto c = model_.cards();
            (item.card == ostrel::CardKind::intro ? c.intro : c.outro) = false;
            model_.setCards(c);
            break;
        }
        case K::callout: {
            auto l = model_.callouts();
            eraseId(l, item.id);
            model_.setCallouts(l);
            break;
        }
        case K::music: {
            auto a = model_.audio();
            a.music.reset();
            model_.setAudio(a);
            break;
        }
        case K::cover:
            model_.setOuterVideo(std::nullopt);
            model_.setOuterVideoOffset(0);
            break;
    }
}

// Stands in for the selection's own single-item deletion until the canvas
// brings it: the item goes as its own undo step, by the same rules as many.
void ItemEdits::deleteSelection() {
    const auto item = model_.selection();
    if (!item) return;
    if (lockedItem(model_, *item)) return tellItemLocked(model_, *item);
    model_.checkpoint();
    std::vector<int64_t> taps;
    deleteOf(*item, taps);
    if (!taps.empty()) removeTaps(taps, false);
    model_.setSelection({});
}

void ItemEdits::deleteAllSelected() {
    const auto all = model_.allSelected();
    if (all.size() == 1) {
        const auto key = model_.window().selectedKeyframe();
        const auto& item = all.front();
        if (lockedItem(model_, item)) return tellItemLocked(model_, item);
        if (item.kind == K::shot && key) {
            auto list = model_.shots();
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.id == item.id; });
            if (it != list.end() && it->kind == ostrel::CameraMoveKind::keyframes) {
                if (it->keys.size() < 3) {
                    model_.notify("A move needs at least 2 keyframes. Deselect the keyframe or right-click the bar to "
                           "delete the move.");
                    return;
                }
                model_.checkpoint();
                it->removeKey(*key);
                model_.setShots(list);
                model_.window().setSelectedKeyframe(std::nullopt);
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
    // Locked items stay; the first one's lock is named.
    AppModel::Selections unlocked;
    bool told = false;
    for (const auto& item : all) {
        if (!lockedItem(model_, item)) {
            unlocked.push_back(item);
        } else if (!told) {
            tellItemLocked(model_, item);
            told = true;
        }
    }
    if (unlocked.empty()) return;
    model_.checkpoint();
    std::vector<int64_t> taps;
    bool devices = false;
    for (const auto& item : unlocked) {
        deleteOf(item, taps);
        devices = devices || item.kind == K::deviceTrack;
    }
    if (!taps.empty()) removeTaps(taps, false);
    if (devices) {
        const auto& tracks = model_.extraTracks();
        if (std::all_of(tracks.begin(), tracks.end(), [](const auto& t) { return t.isFaceCam(); })) {
            model_.setPrimaryPlacement(ostrel::PrimaryPlacement{});
            model_.setPrimaryVisibleEnd(std::nullopt);
            model_.setActiveLayout(std::nullopt);
        }
        model_.updateSummary();
    }
    model_.setSelection({});
}

}  // namespace nimbalo
