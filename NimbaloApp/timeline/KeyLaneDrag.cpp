#include "NimbaloApp/timeline/KeyLaneDrag.h"

#include <algorithm>
#include <cmath>

#include "NimbaloApp/editing/keyframes/ShotWrites.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/timeline/KeyActions.h"

namespace nimbalo {

namespace KeyLaneLook {

double width(const TimelineScale& scale, const TimelineEvent& lane) {
    return std::max(scale.x(lane.end) - scale.x(lane.start), kMinWidth);
}

double diamondCentre(double width, double at) {
    const double m = std::min(width * 0.25, 7.0);
    return std::min(std::max(width * at, m), width - m);
}

std::string help(const std::string& laneTitle) {
    return laneTitle + " keyframe: click to go to it, drag to move just these values in time, right-click to remove";
}
std::string spokenRow(const std::string& laneTitle) { return laneTitle + " keyframes"; }
std::string spokenDiamond(const std::string& laneTitle) { return laneTitle + " keyframe"; }
std::string removeTitle(const std::string& laneTitle) { return "Remove " + laneTitle + " Keyframe"; }

}  // namespace KeyLaneLook

namespace {

std::optional<size_t> laneShotIndex(const AppModel& model, const TimelineEvent& lane) {
    const auto& shots = model.shots();
    const auto it = std::find_if(shots.begin(), shots.end(), [&](const auto& s) { return s.id == lane.modelID; });
    if (it == shots.end()) return std::nullopt;
    return size_t(it - shots.begin());
}

uint16_t laneMask(const TimelineEvent& lane) { return lane.lane ? lane.lane->mask : 0; }

}  // namespace

void KeyLaneDrag::seek(AppModel& model, const TimelineEvent& lane, const ostrel::Uuid& key) {
    seekToKey(model, lane.modelID, key);
}

void KeyLaneDrag::changed(AppModel& model, const TimelineEvent& lane, const KeyMark& mark, double width, double dx,
                          const std::function<double(double)>& snap) {
    const auto index = laneShotIndex(model, lane);
    if (!index) return;
    State s = drag_.value_or(State{mark.id, mark.at, false});
    if (!s.moved) {
        if (std::fabs(dx) <= kThreshold) {
            drag_ = s;
            return;
        }
        s.moved = true;
        model.checkpoint();
        model.transport().pause();
    }
    const double span = lane.end - lane.start;
    const double r = lane.start + span * (s.at + dx / width);
    const double t = snap ? snap(r) : r;
    ShotWrites::changeAt(model, *index, [&](ostrel::CameraShot& shot) {
        s.id = shot.moveChannels(laneMask(lane), s.id, (t - lane.start) / std::max(span, 1e-6));
        return true;
    });
    model.window().setSelectedKeyframe(s.id);
    seek(model, lane, s.id);
    drag_ = s;
}

void KeyLaneDrag::ended(AppModel& model, const TimelineEvent& lane, const KeyMark& mark) {
    const auto index = laneShotIndex(model, lane);
    if (drag_ && index) {
        if (drag_->moved) {
            ostrel::Uuid kept;
            ShotWrites::changeAt(model, *index, [&](ostrel::CameraShot& shot) {
                kept = shot.mergeKey(drag_->id, (1.0 / 30) / std::max(shot.duration, 0.01));
                return true;
            });
            model.window().setSelectedKeyframe(kept);
        } else {
            click(model, lane, mark);
        }
    }
    drag_.reset();
}

void KeyLaneDrag::click(AppModel& model, const TimelineEvent& lane, const KeyMark& mark) {
    if (!laneShotIndex(model, lane)) return;
    model.window().setSelectedKeyframe(mark.id);
    model.window().setShowInspector(true);
    seek(model, lane, mark.id);
}

void KeyLaneDrag::remove(AppModel& model, const TimelineEvent& lane, const KeyMark& mark) {
    const auto index = laneShotIndex(model, lane);
    if (!index) return;
    model.checkpoint();
    bool removed = false;
    ShotWrites::changeAt(model, *index, [&](ostrel::CameraShot& shot) {
        removed = shot.clear(laneMask(lane), mark.id);
        return true;
    });
    if (!removed) model.notify(kNeedsAKey);
}

}  // namespace nimbalo
