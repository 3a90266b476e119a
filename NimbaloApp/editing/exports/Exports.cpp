#include "NimbaloApp/editing/exports/Exports.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

Exports::Exports(AppModel& model) : model_(model) {}

}  // namespace nimbalo
