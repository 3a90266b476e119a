#include "NimbaloApp/model/ClipLock.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

bool laneLocked(const AppModel& model, ostrel::TrackLane lane) { return model.lockedLanes().contains(lane); }

bool laneFree(const AppModel& model, ostrel::TrackLane lane) { return !laneLocked(model, lane) && !model.isOff(lane); }

bool laneLocked(const AppModel& model, const Selection& item) {
    if (item.kind == Selection::Kind::deviceTrack) return model.isLocked(item.id);
    const auto lane = model.lane(item);
    return lane && laneLocked(model, *lane);
}

bool refuseLocked(AppModel& model, const Selection& item) {
    // An item other than a device is locked by its lane.
    if (item.kind != Selection::Kind::deviceTrack) {
        const auto lane = model.lane(item);
        return lane && model.refuseLocked(*lane);
    }
    if (!model.isLocked(item.id)) return false;
    model.notify("That device is locked. Unlock it beside its name on the timeline to change it.");
    return true;
}

}  // namespace nimbalo
