#include "NimbaloApp/model/ClipLock.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

bool refuseClipEdit(AppModel& model) {
    if (!model.refuseLocked(ostrel::TrackLane::video)) return false;
    model.beep();
    return true;
}

}  // namespace nimbalo
