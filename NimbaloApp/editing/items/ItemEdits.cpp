#include "NimbaloApp/editing/items/ItemEdits.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

ItemEdits::ItemEdits(AppModel& model) : model_(model) {}

}  // namespace nimbalo
