#include "NimbaloApp/editing/EditRefusal.h"

#include "NimbaloApp/model/Refusals.h"
#include "NimbaloApp/model/AppModel.h"
#include "NimbaloApp/model/ClipLock.h"

namespace nimbalo {

EditStatus laneOpen(const AppModel& model, ostrel::TrackLane lane) {
    if (!laneLocked(model, lane)) return ostrel::Ok{};
    return ostrel::fail(EditRefusal{EditRefusal::Kind::locked, lockedNotice(lane), lane});
}

bool refused(AppModel& model, const EditStatus& status) {
    if (status) return false;
    refuse(model, status.error().message);
    return true;
}

}  // namespace nimbalo
