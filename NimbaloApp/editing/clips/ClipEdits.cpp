#include "NimbaloApp/editing/clips/ClipEdits.h"

#include "NimbaloApp/model/AppModel.h"

namespace nimbalo {

ClipEdits::ClipEdits(AppModel& model) : model_(model) {}

}  // namespace nimbalo
