#include "NimbaloApp/editing/timing/PausesAndBeats.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

PausesAndBeats::PausesAndBeats(AppModel& model) : model_(model) {}

}  // namespace nimbalo
