#include "NimbaloApp/editing/EditRefusal.h"

#include "NimbaloApp/model/Refusals.h"

namespace nimbalo {

bool refused(AppModel& model, const EditStatus& status) {
    if (status) return false;
    refuse(model, status.error().message);
    return true;
}

}  // namespace nimbalo
