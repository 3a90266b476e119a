#include "NimbaloApp/model/ClipLock.h"

#include "NimbaloApp/model/Refusals.h"
#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

bool refuseClipEdit(AppModel& model) {
    if (!laneLocked(model, ostrel::TrackLane::video)) return false;
    refuse(model, lockedNotice(ostrel::TrackLane::video));
    return true;
}

bool laneLocked(const AppModel& model, ostrel::TrackLane lane) { return model.lockedLanes().contains(lane); }

bool laneFree(const AppModel& model, ostrel::TrackLane lane) { return !laneLocked(model, lane) && !model.isOff(lane); }

bool itemLocked(const AppModel& model, const Selection& item) {
    if (item.kind == Selection::Kind::deviceTrack) return model.isLocked(item.id);
    const auto lane = model.lane(item);
    return lane && laneLocked(model, *lane);
}

bool refuseLockedItem(AppModel& model, const Selection& item) {
    if (item.kind != Selection::Kind::deviceTrack) {
        const auto lane = model.lane(item);
        return lane && model.refuseLocked(*lane);
    }
    if (!model.isLocked(item.id)) return false;
    model.notify("That device is locked. Unlock it beside its name on the timeline to change it.");
    return true;
}

}  // namespace nimbalo
