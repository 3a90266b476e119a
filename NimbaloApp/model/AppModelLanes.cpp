// Lane switches, lane and device locks, and the timeline notice: what keeps
// switched-off lanes out of the preview and locked lanes out of edits.
#include <algorithm>

#include "NimbaloApp/model/Refusals.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"
#include "OstrelKit/project/ProjectFile.h"

namespace nimbalo {

using ostrel::TrackLane;

namespace {

constexpr double kNoticeSeconds = 4;

TrackLane laneOf(const ostrel::CameraShot& shot) { return shot.isDevice() ? TrackLane::device : TrackLane::camera; }

}  // namespace

void AppModel::beep() {
    if (beeper_) beeper_->beep();
}

void AppModel::notify(const std::string& text) {
    window().setTimelineNotice(text);
    if (noticeTask_) noticeTask_->cancel();
    // The newest notice always stays its full time: the older block was
    // cancelled above and never runs.
    noticeTask_ = later(kNoticeSeconds, [this] { window().setTimelineNotice(std::nullopt); });
}

bool AppModel::isLocked(const ostrel::Uuid& deviceTrack) const {
    const auto& locked = lockedDeviceTracks();
    if (locked.contains(deviceTrack)) return true;
    for (const auto& track : extraTracks())
        if (track.id == deviceTrack) return locked.contains(track.row());
    return false;
}

AppModel::OptionalLane AppModel::lane(const Selection& item) const {
    using K = Selection::Kind;
    switch (item.kind) {
        case K::title:
        case K::callout: return TrackLane::titles;
        case K::shot:
            for (const auto& shot : shots())
                if (shot.id == item.id) return laneOf(shot);
            return std::nullopt;
        case K::censor: return TrackLane::blur;
        case K::tap: return TrackLane::taps;
        case K::audio:
            for (const auto& clip : audio().clips)
                if (clip.id == item.id) return ostrel::trackLane(clip.lane);
            return std::nullopt;
        case K::rotation:
        case K::fold: return TrackLane::rotation;
        case K::caption: return TrackLane::captions;
        case K::music: return TrackLane::music;
        case K::cover: return TrackLane::cover;
        case K::deviceTrack:
        case K::card: return std::nullopt;
    }
    return std::nullopt;
}

bool AppModel::isOff(TrackLane lane) const {
    if (lane == TrackLane::taps) return style().hideIndicators;
    if (lane == TrackLane::captions) return !captions().enabled;
    return offLanes().contains(lane);
}

void AppModel::setOff(TrackLane lane, bool off) {
    if (!ostrel::canSwitchOff(lane) || isOff(lane) == off) return;
    checkpoint();
    if (lane == TrackLane::taps) {
        auto s = style();
        s.hideIndicators = off;
        setStyle(s);
    } else if (lane == TrackLane::captions) {
        auto c = captions();
        c.enabled = !off;
        setCaptions(c);
    } else {
        auto lanes = offLanes();
        if (off)
            lanes.insert(lane);
        else
            lanes.erase(lane);
        setOffLanes(lanes);  // a change pushes the lanes
    }
}

void AppModel::setLocked(TrackLane lane, bool locked) {
    auto lanes = lockedLanes();
    if (!locked) {
        lanes.erase(lane);
        setLockedLanes(lanes);
        return;
    }
    lanes.insert(lane);
    setLockedLanes(lanes);

    using K = Selection::Kind;
    auto dropped = [&](const Selection& item) {
        switch (item.kind) {
            case K::title: return lane == TrackLane::titles;
            case K::shot: {
                // A shot that no longer exists counts as a camera move.
                const auto found = this->lane(item);
                return lane == found.value_or(TrackLane::camera);
            }
            case K::censor: return lane == TrackLane::blur;
            case K::audio: {
                const auto found = this->lane(item);
                return found && lane == *found;
            }
            case K::rotation:
            case K::fold: return lane == TrackLane::rotation;
            case K::caption: return lane == TrackLane::captions;
            case K::cover: return lane == TrackLane::cover;
            case K::tap:
            case K::deviceTrack:
            case K::card:
            case K::callout:
            case K::music: return false;
        }
        return false;
    };
    const auto all = allSelected();
    Selections kept;
    std::copy_if(all.begin(), all.end(), std::back_inserter(kept), [&](const Selection& s) { return !dropped(s); });
    if (kept.size() < all.size()) setSelection(kept);
    if (lane == TrackLane::video) setSelectedClip(std::nullopt);
}

void AppModel::setDeviceTrackLocked(const ostrel::Uuid& deviceTrack, bool locked) {
    auto ids = lockedDeviceTracks();
    if (!locked) {
        ids.erase(deviceTrack);
        setLockedDeviceTracks(ids);
        return;
    }
    ids.insert(deviceTrack);
    setLockedDeviceTracks(ids);
    const auto primary = selection();
    if (primary && primary->kind == Selection::Kind::deviceTrack && isLocked(primary->id)) select(std::nullopt);
}

// The same lane filters as a saved project's render view, so the preview
// and an export leave out the same items.
std::vector<ostrel::CameraShot> AppModel::liveShots() const {
    ostrel::ProjectFile view;
    view.shots = shots();
    view.offLanes = std::vector<TrackLane>(offLanes().begin(), offLanes().end());
    return view.liveShots();
}

ostrel::AudioSettings AppModel::liveAudio() const {
    ostrel::ProjectFile view;
    view.audio = audio();
    view.offLanes = std::vector<TrackLane>(offLanes().begin(), offLanes().end());
    return view.liveAudio();
}

// Everything whose preview depends on which lanes are switched off.
void AppModel::pushLanes() {
    const auto& off = offLanes();
    pushTitles();
    faces_.push->setCallouts(off.contains(TrackLane::titles) ? std::vector<ostrel::Callout>{} : callouts());
    faces_.push->setCameraShots(liveShots());
    const bool rotationOff = off.contains(TrackLane::rotation);
    faces_.push->setPrimaryRotations(rotationOff ? std::vector<ostrel::DeviceRotation>{} : rotationMarkers());
    faces_.push->setPrimaryFolds(rotationOff ? std::vector<ostrel::DeviceFold>{} : foldMarkers());
    faces_.push->setOuterVideo(off.contains(TrackLane::cover) ? std::nullopt : outerVideo(), outerVideoOffset());
    faces_.push->setAudio(liveAudio());
}

}  // namespace nimbalo
