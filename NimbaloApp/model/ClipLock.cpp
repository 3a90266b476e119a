#include "NimbaloApp/model/ClipLock.h"

#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/Refusals.h"

namespace nimbalo {

EditStatus laneOpen(const AppModel& model, ostrel::TrackLane lane, LaneUse use) {
    if (model.lockedLanes().contains(lane))
        return ostrel::fail(EditRefusal{EditRefusal::Kind::locked, lockedNotice(lane), lane});
    if (use == LaneUse::automatic && model.isOff(lane))
        return refuseEdit(EditRefusal::Kind::badValue,
                          "The " + std::string(ostrel::title(lane)) + " row is off: automatic changes pass it by.");
    return ostrel::Ok{};
}

EditStatus laneOpen(const AppModel& model, const Selection& item) {
    // An item other than a device is locked by its lane.
    if (item.kind != Selection::Kind::deviceTrack) {
        const auto lane = model.lane(item);
        return lane ? laneOpen(model, *lane) : EditStatus(ostrel::Ok{});
    }
    if (!model.isLocked(item.id)) return ostrel::Ok{};
    return ostrel::fail(EditRefusal{EditRefusal::Kind::locked,
                                    "That device is locked. Unlock it beside its name on the timeline to change it.",
                                    std::nullopt});
}

bool noticed(AppModel& model, const EditStatus& status) {
    if (status) return false;
    model.notify(status.error().message);
    return true;
}

}  // namespace nimbalo
