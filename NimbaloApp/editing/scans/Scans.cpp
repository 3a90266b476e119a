#include "NimbaloApp/editing/scans/Scans.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

Scans::Scans(AppModel& model) : model_(model) {}

}  // namespace nimbalo
