#include "NimbaloApp/model/Refusals.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

void refuse(AppModel& model, const std::string& why) {
    model.beep();
    model.notify(why);
}

std::string lockedNotice(ostrel::TrackLane lane) {
    return std::string(ostrel::title(lane)) + " is locked. Unlock it beside its name on the timeline to change it.";
}

}  // namespace nimbalo
