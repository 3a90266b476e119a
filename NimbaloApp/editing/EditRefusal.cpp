#include "NimbaloApp/editing/EditRefusal.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

EditStatus laneOpen(const AppModel& model, ostrel::TrackLane lane) {
    if (!model.lockedLanes().count(lane)) return ostrel::Ok{};
    return refuseEdit(EditRefusal::Kind::locked, "The " + std::string(ostrel::title(lane)) +
                                                     " row is locked on the timeline; the user has to unlock it first.");
}

}  // namespace nimbalo
