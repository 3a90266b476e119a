#include "NimbaloApp/model/ClipLock.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

bool refuseClipEdit(AppModel& model) {
    if (!model.refuseLocked(ostrel::TrackLane::video)) return false;
    model.beep();
    return true;
}

bool laneLocked(const AppModel& model, ostrel::TrackLane lane) { return model.lockedLanes().contains(lane); }

bool laneFree(const AppModel& model, ostrel::TrackLane lane) { return !laneLocked(model, lane) && !model.isOff(lane); }

}  // namespace nimbalo
