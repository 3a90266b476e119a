// Deleting what the timeline selects: one item, one keyframe of a custom
// move, or many items of any kinds as one undo step.
#include "NimbaloApp/editing/items/ItemEdits.h"
#include "NimbaloApp/model/ClipLock.h"

#include <algorithm>

#include "NimbaloApp/editing/multidevice/DeviceRowOps.h"
#include "NimbaloApp/editing/selection/TapSearch.h"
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
        case K::tap:
            if (const auto i = TapSearch::tap(model_.touches(), model_.edits(), item.time)) taps.push_back(int64_t(*i));
            break;
        case K::audio: {
            auto a = model_.audio();
            eraseId(a.clips, item.id);
            model_.setAudio(a);
            break;
        }
        case K::deviceTrack:
            // Hands a leader's row and lock to its follower, drops the
            // shots aimed at it and resets the stage after the last device.
            removeDeviceTrackWithoutCheckpoint(model_, item.id);
            break;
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

// The primary selection alone: each kind goes through its own removal, which
// makes its checkpoint, so one delete is one undo step. The kinds whose
// removal operations come with their own features (device tracks, markers,
// captions, cards, callouts, the cover) are removed here directly.
void ItemEdits::deleteSelection() {
    const auto item = model_.selection();
    if (!item) return;
    if (noticed(model_, laneOpen(model_, *item))) return;
    switch (item->kind) {
        case K::title: removeTitle(item->id); break;
        case K::shot: removeShot(item->id); break;
        case K::censor: removeCensor(item->id); break;
        case K::audio: removeAudio(item->id); break;
        case K::tap:
            if (const auto i = TapSearch::tap(model_.touches(), model_.edits(), item->time))
                removeTaps({int64_t(*i)}, true);
            break;
        case K::music: {
            model_.checkpoint();
            auto a = model_.audio();
            a.music.reset();
            model_.setAudio(a);  // refreshes the sound
            break;
        }
        case K::deviceTrack:
        case K::rotation:
        case K::fold:
        case K::caption:
        case K::card:
        case K::callout:
        case K::cover: {
            model_.checkpoint();
            std::vector<int64_t> taps;
            deleteOf(*item, taps);
            break;
        }
    }
    model_.select(std::nullopt);
}

void ItemEdits::deleteAllSelected() {
    const auto all = model_.allSelected();
    if (all.size() == 1) {
        const auto key = model_.window().selectedKeyframe();
        const auto& item = all.front();
        if (noticed(model_, laneOpen(model_, item))) return;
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
        const EditStatus open = laneOpen(model_, item);
        if (open)
            unlocked.push_back(item);
        else if (!told)
            told = noticed(model_, open);
    }
    if (unlocked.empty()) return;
    model_.checkpoint();
    std::vector<int64_t> taps;
    for (const auto& item : unlocked) deleteOf(item, taps);
    if (!taps.empty()) removeTaps(taps, false);
    model_.setSelection({});
}

}  // namespace nimbalo
